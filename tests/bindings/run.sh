#!/bin/sh
# The bindings' tests against a release folder, then why each skipped
# test was skipped.   run.sh DIST [CTEST_ARGS...]
set -u
dist=$(realpath "$1")
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=$(dirname "$0")
cmake -S "$here" -B "$work" -DGETSIZE_DIST="$dist" >/dev/null || exit 1
ctest --test-dir "$work" -j 8 --output-on-failure "$@"
status=$?
grep -h '^skipped:' "$work/Testing/Temporary/LastTest.log" | sort
exit $status
