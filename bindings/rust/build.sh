#!/usr/bin/env bash
# The getsize-sys crate, made by cargo package from a folder that holds
# only what ships: the crate's own files and, for its bundled feature, the
# library's sources, copied in here from src/ and include/. cargo builds it
# once there with the Linux library as a user's build would find it.
#   build.sh LIBS DIST VERSION WORK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
libs=$1 dist=$2 version=$3 work=$4
crate=$work/getsize-sys
mkdir -p "$crate/src"
sed "s/@VERSION@/$version/" "$here/Cargo.toml" > "$crate/Cargo.toml"
cp "$here/build.rs" "$here/../../LICENSE" "$crate/"
cp "$here/src/lib.rs" "$crate/src/"
# What the size query and each platform's search are built from.
source=$here/../..
lib=$crate/getsize
mkdir -p "$lib/include" "$lib/src/posix" "$lib/src/windows"
cp "$source/include/getsize.h" "$lib/include/"
cp "$source/src/size_query.cpp" "$source/src/find_entry.h" "$lib/src/"
cp "$source"/src/posix/*.cpp "$source"/src/posix/*.h "$lib/src/posix/"
cp "$source/src/windows/find_entry.cpp" "$lib/src/windows/"
chmod -R u+rwX,go=rX "$crate"
# cargo writes each member with a fixed time, owner and mode; the bundled
# feature's cc resolves against Debian's packaged crates.
linux=$(sh "$here/../../scripts/forms.sh" form=linux archive)
(cd "$crate" && GETSIZE_LIB_DIR="$libs/$linux" \
   sh "$here/../../scripts/toolchain.sh" cargo "$work/cargo" \
     cargo package -q --target-dir "$work/target" >"$work/package.log" 2>&1) ||
  { cat "$work/package.log" >&2; exit 1; }
cp "$work/target/package/getsize-sys-$version.crate" "$dist/"
echo "getsize-sys-$version.crate"
