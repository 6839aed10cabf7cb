#!/usr/bin/env bash
# The npm package, every platform's library under lib/, packed by npm.
#   build.sh LIBS DIST VERSION WORK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
libs=$1 dist=$2 version=$3 work=$4
tree=$work/package
mkdir -p "$tree"
cp "$here/index.js" "$here/ansi_path.js" "$here/index.d.ts" "$here/README.md" \
  "$here/../../LICENSE" "$tree/"
# Its os and cpu lists are the forms' (forms.txt's node column:
# PLATFORM-ARCH[-musl]), in the list's order.
os=$(sh "$here/../../scripts/forms.sh" node | cut -d- -f1 | awk '!seen[$0]++' |
  sed 's/.*/"&"/' | paste -sd, - | sed 's/,/, /g')
cpu=$(sh "$here/../../scripts/forms.sh" node | cut -d- -f2 | awk '!seen[$0]++' |
  sed 's/.*/"&"/' | paste -sd, - | sed 's/,/, /g')
sed -e "s/@VERSION@/$version/" -e "s/\"@OS@\"/$os/" -e "s/\"@CPU@\"/$cpu/" \
  "$here/package.json" > "$tree/package.json"
bash "$here/../libraries.sh" place "$libs" node "$tree/lib/{}"
# npm gives every member the same time and mode, in a fixed order.
(cd "$work" && npm pack --silent --pack-destination "$dist" ./package)
