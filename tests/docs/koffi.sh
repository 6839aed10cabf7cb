#!/bin/sh
# koffi for the hand-written Node host, installed offline from the npm
# cache that scripts/npm-cache.sh fills, at the oldest version the npm
# package allows:
#   koffi.sh DIR   (then NODE_PATH=DIR/node_modules)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
version=$(bash "$root/scripts/npm-cache.sh" koffi | cut -d' ' -f1)
cache=$(bash "$root/scripts/npm-cache.sh" root)/npm
rm -rf "$1"
mkdir -p "$1"
cd "$1"
echo '{"private": true}' > package.json
npm install -q --offline --no-audit --no-fund --cache "$cache" "koffi@$version"
