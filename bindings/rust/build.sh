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
bash "$here/../../scripts/pack.sh" tar.gz "$dist/$name.crate" "$work" "$name"
echo "$name.crate"
