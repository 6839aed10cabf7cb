#!/bin/sh
# Two release runs, from clones of the last commit at different paths and
# at different times, must give the same bytes in every file; the first
# run's files are kept in KEEP_DIR, and its archives' lists checked.   reproducible.sh SOURCE_DIR KEEP_DIR
set -eu
source=$(realpath "$1") keep=$(realpath -m "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each path holds a space and a non-ASCII letter, as users' folders do.
git clone -q "$source" "$work/first clone"
git clone -q "$source" "$work/second/élsewhere"
# The first OUT_DIR relative, taken from the caller's folder.
(cd "$work" && bash "first clone/scripts/release.sh" "dist-1 é") \
  >"$work/release.log"
hint=$(tail -n 1 "$work/release.log")
bash "$work/second/élsewhere/scripts/release.sh" "$work/dist-2 é" >/dev/null
status=0
# The closing hint runs as printed, from any folder.
(cd / && eval "${hint#*check with: }" >/dev/null) ||
  { echo "FAIL: the release's hint does not run: $hint" >&2; status=1; }
for file in "$work"/dist-1\ é/*; do
  name=$(basename "$file")
  if cmp -s "$file" "$work/dist-2 é/$name"; then
    echo "same: $name"
  else
    echo "FAIL: $name differs between the two runs" >&2
    status=1
  fi
done
[ "$(ls "$work/dist-1 é")" = "$(ls "$work/dist-2 é")" ] || {
  echo "FAIL: the runs made different files" >&2; status=1; }
(cd "$work/dist-1 é" && sha256sum -c --quiet SHA256SUMS) || status=1
# What ships holds the same tree as the archives the build tests check.
lists=$(dirname "$0")
for archive in "$work"/dist-1\ é/getsize-*-win*.zip; do
  sh "$lists/check_list.sh" "$archive" "$lists/windows.txt" || status=1
done
for archive in "$work"/dist-1\ é/getsize-*-linux*.tar.gz; do
  sh "$lists/check_list.sh" "$archive" "$lists/linux.txt" || status=1
done
rm -rf "$keep"
mv "$work/dist-1 é" "$keep"
exit $status
