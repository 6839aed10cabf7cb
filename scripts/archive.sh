#!/usr/bin/env bash
# The release archive of one build: its install tree as the folder NAME,
# in OUT_DIR/NAME.zip or OUT_DIR/NAME.tar.gz, made by scripts/pack.sh,
# dated SOURCE_DATE_EPOCH (the last commit's when unset, or now outside a
# clone).   archive.sh BUILD_DIR OUT_DIR NAME zip|tar.gz
set -euo pipefail
build=$1 out=$(realpath -m "$2") name=$3 kind=$4
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/$name" >/dev/null
mkdir -p "$out"
bash "$(dirname "$0")/pack.sh" "$kind" "$out/$name.$kind" "$stage" "$name"
echo "$name.$kind"
