#!/usr/bin/env bash
# The Go module's source, zipped, which a consumer's go.mod requires and
# replaces with the folder it is unpacked into. It carries the library's
# sources, copied in here from src/ and include/, all in the package's
# own folder: cgo builds only what is there, and go mod vendor copies
# nothing from a folder that holds no package.
#   build.sh LIBS DIST VERSION WORK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source=$here/../..
dist=$2 version=$3 work=$4
name=getsize-go-$version
module=$work/$name
mkdir -p "$module"
cp "$here"/go.mod "$here"/*.go "$here/../../LICENSE" "$module/"
cp "$source/include/getsize.h" "$source/src/find_entry.h" \
   "$source"/src/posix/*.h "$module/"
# Each source as _NAME.cpp, which the go tool leaves alone, and a file
# that builds it under the tags it is for: none with getsize_system.
# bundle SOURCE NAME CONSTRAINT
bundle() {
  cp "$source/src/$1" "$module/_$2.cpp"
  printf '%s\n' "//go:build !getsize_system && ($3)" "" \
    "// The library's src/$1, as _$2.cpp: the go tool builds no _ file." \
    "#include \"_$2.cpp\"" >"$module/bundled_$2.cpp"
}
bundle size_query.cpp size_query 'linux || windows'
for file in "$source"/src/posix/*.cpp; do
  bundle "posix/$(basename "$file")" "posix_$(basename "$file" .cpp)" linux
done
bundle windows/find_entry.cpp windows_find_entry windows
bash "$here/../../scripts/pack.sh" zip "$dist/$name.zip" "$work" "$name"
echo "$name.zip"
