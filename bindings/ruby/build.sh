#!/usr/bin/env bash
# The gems, one per platform as Ruby's native gems ship, by gem build with
# no network: each holds the one library of its platform.
#   build.sh LIBS DIST VERSION WORK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
libs=$1 dist=$2 version=$3 work=$4
bash "$here/../libraries.sh" place "$libs" ruby "$work/{}/lib/getsize"
while read -r gem library; do
  [ "$gem" != - ] || continue
  tree=$work/$gem
  cp "$here/README.md" "$here/../../LICENSE" "$tree/"
  cp "$here/lib/getsize.rb" "$tree/lib/"
  sed -e "s/@VERSION@/$version/" -e "s/@PLATFORM@/$gem/" \
    -e "s/@LIBRARY@/$library/" "$here/getsize.gemspec" > "$tree/getsize.gemspec"
  # gem build takes the modes as they are, the time from SOURCE_DATE_EPOCH.
  chmod -R u+rwX,go=rX "$tree"
  (cd "$tree" && gem build --quiet getsize.gemspec >"$work/$gem.log" 2>&1) ||
    { cat "$work/$gem.log" >&2; exit 1; }
  # A warning is a fault of the package, as gem build's users read it;
  # but the homepage, which waits for the project to have an address.
  if grep -i warning "$work/$gem.log" |
       grep -v -e 'no homepage specified' -e 'WARNING:  See .* for help' >&2
  then exit 1; fi
  cp "$tree/getsize-$version-$gem.gem" "$dist/"
  echo "getsize-$version-$gem.gem"
done < <(sh "$here/../../scripts/forms.sh" ruby library)
