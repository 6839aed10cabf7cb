#!/usr/bin/env bash
# The release archive of one build: its install tree as the folder NAME,
# in OUT_DIR/NAME.zip or OUT_DIR/NAME.tar.gz. The same tree gives the same
# bytes wherever and whenever: every time stamp is SOURCE_DATE_EPOCH (the
# last commit's when unset, or now outside a clone), members are sorted,
# with fixed owners and modes.   archive.sh BUILD_DIR OUT_DIR NAME zip|tar.gz
set -euo pipefail
build=$1 out=$(realpath -m "$2") name=$3 kind=$4
export TZ=UTC LC_ALL=C
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null || date +%s)}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/$name" >/dev/null
chmod -R u+rwX,go=rX "$stage/$name"
find "$stage/$name" -exec touch -h -d "@$epoch" {} +
mkdir -p "$out"
if [ "$kind" = zip ]; then
  (cd "$stage" && find "$name" | sort | zip -X -q -@ "$out/$name.zip")
else
  tar --sort=name --mtime="@$epoch" --owner=0 --group=0 \
      --numeric-owner --format=gnu -C "$stage" -cf - "$name" |
    gzip -9n > "$out/$name.tar.gz"
fi
echo "$name.$kind"
