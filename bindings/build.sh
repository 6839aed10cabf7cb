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

# LIBS/ARCHIVE_PLATFORM/ holds that build's library, under its own name.
libs=$work/libs
while read -r platform; do
  mkdir -p "$libs/$platform"
  case $platform in
    win*) unzip -q -j "$dist/getsize-$version-$platform.zip" \
            "getsize-$version-$platform/bin/getsize.dll" -d "$libs/$platform" ;;
    *) tar -xzf "$dist/getsize-$version-$platform.tar.gz" -C "$libs/$platform" \
         --strip-components=2 "getsize-$version-$platform/lib/libgetsize.so.$version" &&
       mv "$libs/$platform/libgetsize.so.$version" "$libs/$platform/libgetsize.so.1" ;;
  esac
done < <(sh "$here/../scripts/forms.sh" archive)

for language in ${GETSIZE_BINDINGS:-python node java dotnet go rust ruby}; do
  bash "$here/$language/build.sh" "$libs" "$dist" "$version" "$work/$language"
done
