#!/bin/sh
# Makes the release archive of a build as the release does
# (scripts/archive.sh) and compares its file list with the expected one
# for the platform.   check_archive.sh BUILD_DIR NAME zip|tar.gz EXPECTED
set -eu
build=$1 name=$2 kind=$3 expected=$4
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bash "$(dirname "$0")/../../scripts/archive.sh" "$build" "$out" "$name" "$kind" >/dev/null
sh "$(dirname "$0")/check_list.sh" "$out/$name.$kind" "$expected"
