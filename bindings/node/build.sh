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
sed "s/@VERSION@/$version/" "$here/package.json" > "$tree/package.json"
bash "$here/../libraries.sh" place "$libs" node "$tree/lib/{}"
# npm gives every member the same time and mode, in a fixed order.
(cd "$work" && npm pack --silent --pack-destination "$dist" ./package)
