#!/usr/bin/env bash
# The getsize-sys crate, as cargo package lays out a .crate: a gzipped tar
# of NAME-VERSION/. It carries the library's sources, copied in here from
# src/ and include/, for its bundled feature.
#   build.sh LIBS DIST VERSION WORK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dist=$2 version=$3 work=$4
name=getsize-sys-$version
mkdir -p "$work/$name/src"
sed "s/@VERSION@/$version/" "$here/Cargo.toml" > "$work/$name/Cargo.toml"
cp "$here/build.rs" "$work/$name/"
cp "$here/src/lib.rs" "$work/$name/src/"
# What the size query and each platform's search are built from.
source=$here/../..
lib=$work/$name/getsize
mkdir -p "$lib/include" "$lib/src/posix" "$lib/src/windows"
cp "$source/include/getsize.h" "$lib/include/"
cp "$source/src/size_query.cpp" "$source/src/find_entry.h" "$lib/src/"
cp "$source"/src/posix/*.cpp "$source"/src/posix/*.h "$lib/src/posix/"
cp "$source/src/windows/find_entry.cpp" "$lib/src/windows/"
chmod -R u+rwX,go=rX "$work/$name"
tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 \
    --numeric-owner --format=gnu -C "$work" -cf - "$name" |
  gzip -9n > "$dist/$name.crate"
echo "$name.crate"
