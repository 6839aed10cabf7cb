#!/usr/bin/env bash
# Downloads Debian packages and unpacks them into a folder, without
# installing them: other architectures' runtimes for qemu to run.
#   unpack-debs.sh DIR PACKAGE...
set -euo pipefail
root=$1
shift
mkdir -p "$root/debs"
fetch() { (cd "$root/debs" && apt-get download -q "$@" >/dev/null 2>&1); }
# The package lists may be older than the archive, or gone.
if ! fetch "$@"; then
  here=$(dirname "$0")
  sh "$here/package-lock.sh" sh "$here/as-root.sh" apt-get update -qq
  fetch "$@"
fi
for deb in "$root"/debs/*.deb; do
  dpkg-deb -x "$deb" "$root"
done
rm -rf "$root/debs"
