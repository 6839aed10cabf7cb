#!/usr/bin/env bash
# The Go module's source, zipped, which a consumer's go.mod requires and
# replaces with the folder it is unpacked into.
#   build.sh LIBS DIST VERSION WORK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dist=$2 version=$3 work=$4
name=getsize-go-$version
mkdir -p "$work/$name"
cp "$here/go.mod" "$here/getsize.go" "$work/$name/"
bash "$here/../../scripts/pack.sh" zip "$dist/$name.zip" "$work" "$name"
echo "$name.zip"
