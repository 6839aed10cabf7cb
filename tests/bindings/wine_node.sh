#!/bin/sh
# Windows' node.exe under Wine, its output through a file: node opens a
# pipe for stdout as a socket, which Wine's pipes cannot be.
#   wine_node.sh BUILD_DIR NODE_EXE SCRIPT ARGS...
set -u
out=$(mktemp)
trap 'rm -f "$out"' EXIT
build=$1
shift
bash "$(dirname "$0")/../../scripts/emulator.sh" wine "$build" "$@" \
  >"$out" 2>&1 </dev/null
status=$?
cat "$out"
exit $status
