#!/bin/sh
# Windows' node.exe under Wine, its output through a file: node opens a
# pipe for stdout as a socket, which Wine's pipes cannot be.
#   wine_node.sh NODE_EXE SCRIPT ARGS...   (WINEPREFIX set)
set -u
out=$(mktemp)
trap 'rm -f "$out"' EXIT
wine "$@" >"$out" 2>&1 </dev/null
status=$?
cat "$out"
exit $status
