#!/bin/sh
# A host built with the library's sources in it and the same host linked
# against the release's .so answer alike on every row, each line its own;
# the first needs no libgetsize and no C++ runtime, the second libgetsize.
#   same_answers.sh LIB_DIR BUNDLED INSTALLED PATH...
set -u
lib=$1 bundled=$2 installed=$3
shift 3
status=0
if readelf -d "$bundled" | grep -E 'NEEDED.*(libgetsize|libstdc\+\+)'; then
  echo "FAIL: $bundled needs the library above"; status=1
fi
if ! readelf -d "$installed" | grep -q 'NEEDED.*libgetsize'; then
  echo "FAIL: $installed does not link libgetsize"; status=1
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$bundled" "$@" >"$out/bundled" 2>&1
LD_LIBRARY_PATH=$lib "$installed" "$@" >"$out/installed" 2>&1
if [ "$(wc -l <"$out/bundled")" -ne $# ] || ! diff "$out/bundled" "$out/installed"; then
  echo "FAIL: the answers differ (< bundled, > installed), or a row is missing"
  status=1
fi
[ $status = 0 ] && echo "same answers on $# rows"
exit $status
