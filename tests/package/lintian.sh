#!/bin/sh
# Nothing for lintian to say of any package in DIST_DIR.   lintian.sh DIST_DIR
set -eu
set -- "$1"/*.deb
[ -f "$1" ] || { echo "FAIL: no packages" >&2; exit 1; }
# lintian leaves its ELF caches (mldbm-elf-*) in TMPDIR: one of our own.
TMPDIR=$(mktemp -d)
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
# Its tags; as root it also warns about that on stderr.
status=0
tags=$(lintian "$@" 2>/dev/null) || status=1
[ -z "$tags" ] || { printf '%s\n' "$tags" >&2; status=1; }
[ $status = 0 ] && echo "lintian: nothing to say of $# packages"
exit $status
