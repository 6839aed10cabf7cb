#!/usr/bin/env bash
# The getsize-sys crate, as cargo package lays out a .crate: a gzipped tar
# of NAME-VERSION/.
#   build.sh LIBS DIST VERSION WORK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dist=$2 version=$3 work=$4
name=getsize-sys-$version
mkdir -p "$work/$name/src"
sed "s/@VERSION@/$version/" "$here/Cargo.toml" > "$work/$name/Cargo.toml"
cp "$here/build.rs" "$work/$name/"
cp "$here/src/lib.rs" "$work/$name/src/"
chmod -R u+rwX,go=rX "$work/$name"
tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 \
    --numeric-owner --format=gnu -C "$work" -cf - "$name" |
  gzip -9n > "$dist/$name.crate"
echo "$name.crate"
