#!/usr/bin/env bash
# Each form's library, the very file its release archive ships, where a
# package wants it: the one step that knows its file name (forms.txt's
# library column) and where each archive holds it.
#   libraries.sh unpack DIST VERSION LIBS
#       LIBS/ARCHIVE/LIBRARY for each form, from DIST's archives
#   libraries.sh place LIBS COLUMN DIR [loader]
#       each form with a name in COLUMN (a package manager's, forms.txt)
#       gets its library copied into DIR, whose {} is that name; with
#       loader, under the name a loader asks for when told "getsize"
#       (libgetsize.so, getsize.dll), not its file name
set -euo pipefail
forms=$(dirname "$0")/../scripts/forms.sh
case ${1:-} in
  unpack)
    dist=$2 version=$3 libs=$4
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    while read -r archive kind library; do
      top=getsize-$version-$archive
      mkdir -p "$libs/$archive" "$work/$archive"
      # A DLL is in bin/; a .so's file name is a link to the versioned file.
      case $kind in
        zip) unzip -q -j "$dist/$top.zip" "$top/bin/$library" -d "$libs/$archive" ;;
        tar.gz)
          tar -xzf "$dist/$top.tar.gz" -C "$work/$archive" "$top/lib"
          mv "$(realpath "$work/$archive/$top/lib/$library")" "$libs/$archive/$library" ;;
      esac
    done < <(sh "$forms" archive kind library) ;;
  place)
    libs=$2 column=$3 dir=$4 as=${5:-file}
    while read -r archive library name; do
      [ "$name" != - ] || continue
      into=${dir//\{\}/$name}
      mkdir -p "$into"
      case $as/$library in
        loader/*.so.*) cp "$libs/$archive/$library" "$into/${library%%.so.*}.so" ;;
        *) cp "$libs/$archive/$library" "$into/$library" ;;
      esac
    done < <(sh "$forms" archive library "$column") ;;
  *)
    echo "usage: libraries.sh unpack DIST VERSION LIBS | place LIBS COLUMN DIR [loader]" >&2
    exit 2 ;;
esac
