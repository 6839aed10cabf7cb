#!/usr/bin/env bash
# A call through the Python and npm packages of a release against the
# same call by hand, each installed as the tests install them.
#   bindings.sh DIST   (a folder scripts/release.sh filled)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dist=$(realpath "$1")
version=$(sed -n 's/^project(getsize VERSION \([0-9.]*\) .*/\1/p' "$here/../CMakeLists.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for kind in python node; do
  sh "$here/../tests/bindings/install.sh" "$kind" "$dist" "$version" "$work/$kind"
done
head -c 4321 /dev/zero > "$work/plain.txt"
python_lib=$(find "$work/python/venv" -name libgetsize.so.1)
"$work/python/venv/bin/python" "$here/bindings_python.py" "$python_lib" "$work/plain.txt"
(cd "$work/node" && NODE_PATH=$work/node/node_modules node "$here/bindings_node.js" \
   "$work/node/node_modules/getsize/lib/linux-x64/libgetsize.so.1" "$work/plain.txt")
