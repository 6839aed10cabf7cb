#!/usr/bin/env bash
# Makes each language's package into DIST, the libraries taken from DIST's
# release archives, so that every package holds the very files that ship.
#   build.sh DIST VERSION   (SOURCE_DATE_EPOCH set, as release.sh sets it)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dist=$(realpath "$1") version=$2
: "${SOURCE_DATE_EPOCH:?}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each build's library, which every package's build places through the
# same script.
libs=$work/libs
bash "$here/libraries.sh" unpack "$dist" "$version" "$libs"

for language in ${GETSIZE_BINDINGS:-python node java dotnet go rust ruby}; do
  bash "$here/$language/build.sh" "$libs" "$dist" "$version" "$work/$language"
done
