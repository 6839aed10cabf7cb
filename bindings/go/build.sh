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
cp "$here"/go.mod "$here"/*.go "$here"/*.cpp "$here"/find_api.h "$module/"
cp "$source/include/getsize.h" "$module/"
# The .cpp files as _NAME.cpp, which the go tool leaves to the bundled_
# file that includes them; the two find API headers by their platform.
cp "$source/src/size_query.cpp" "$module/_size_query.cpp"
for file in "$source"/src/posix/*.cpp; do
  cp "$file" "$module/_$(basename "$file")"
done
for file in "$source"/src/posix/*.h; do
  [ "$(basename "$file")" = find_api.h ] || cp "$file" "$module/"
done
cp "$source/src/posix/find_api.h" "$module/find_api_posix.h"
cp "$source/src/windows/find_api.h" "$module/find_api_windows.h"
chmod -R u+rwX,go=rX "$module"
find "$module" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$work" && find "$name" | LC_ALL=C sort | zip -X -q -@ "$dist/$name.zip")
echo "$name.zip"
