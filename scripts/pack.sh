#!/usr/bin/env bash
# The one maker of the project's zip, tar.gz and jar files: the same tree
# gives the same bytes wherever and whenever. Every member is dated
# SOURCE_DATE_EPOCH, with modes u+rwX,go=rX and no owner of the machine's,
# in byte order of its name.
#   pack.sh zip|tar.gz OUT_FILE DIR TOP   the folder DIR/TOP, named TOP/...,
#                                         its folders as members too
#   pack.sh zip OUT_FILE DIR              DIR's files, named from DIR, and
#                                         no folder members (a NuGet
#                                         package)
#   pack.sh jar OUT_FILE DIR [MANIFEST]   the same as a jar, whose manifest
#                                         the jar tool writes, from
#                                         MANIFEST's lines where given
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
kind=$1 out=$(realpath -m "$2") dir=$3 top=${4:-} manifest=
if [ "$kind" = jar ]; then
  manifest=${top:+$(realpath "$top")} top=
fi
: "${SOURCE_DATE_EPOCH:?pack.sh needs SOURCE_DATE_EPOCH}"
export TZ=UTC LC_ALL=C
chmod -R u+rwX,go=rX "$dir/$top"
find "$dir/$top" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
cd "$dir"
case $kind/${top:+top} in
  zip/top) find "$top" | sort | zip -X -q -@ "$out" ;;
  tar.gz/top)
    tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 \
        --numeric-owner --format=gnu -cf - "$top" | gzip -9n > "$out" ;;
  zip/) find . -type f | sed 's|^\./||' | sort | zip -X -D -q -@ "$out" ;;
  jar/)
    # The JVM names files in the locale's charset: under C it cannot name a
    # non-ASCII path at all.
    find . -type f ! -name MANIFEST.MF | sed 's|^\./||' | sort |
      LC_ALL=C.UTF-8 xargs sh "$here/toolchain.sh" jvm jar --create \
        --date="$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y-%m-%dT%H:%M:%SZ)" \
        ${manifest:+"--manifest=$manifest"} --file "$out" ;;
  *) echo "usage: pack.sh zip|tar.gz OUT_FILE DIR TOP | zip OUT_FILE DIR | jar OUT_FILE DIR [MANIFEST]" >&2; exit 2 ;;
esac
