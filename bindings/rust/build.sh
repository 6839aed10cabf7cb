#!/usr/bin/env bash
# The getsize-sys crate, made by cargo package from a folder that holds
# only what ships, and built once there with the Linux library as a user's
# build would find it.
#   build.sh LIBS DIST VERSION WORK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
libs=$1 dist=$2 version=$3 work=$4
crate=$work/getsize-sys
mkdir -p "$crate/src"
sed "s/@VERSION@/$version/" "$here/Cargo.toml" > "$crate/Cargo.toml"
cp "$here/build.rs" "$here/../../LICENSE" "$crate/"
cp "$here/src/lib.rs" "$crate/src/"
chmod -R u+rwX,go=rX "$crate"
# cargo writes each member with a fixed time, owner and mode.
(cd "$crate" && env -u MAKEFLAGS -u MFLAGS CARGO_HOME="$work/cargo" \
   GETSIZE_LIB_DIR="$libs/linux-x86_64" \
   cargo package -q --offline --target-dir "$work/target" >"$work/package.log" 2>&1) ||
  { cat "$work/package.log" >&2; exit 1; }
cp "$work/target/package/getsize-sys-$version.crate" "$dist/"
echo "getsize-sys-$version.crate"
