#!/bin/sh
# The release's Linux libraries hardened as Debian's hardening=+all builds
# them, by the ecosystem's own checkers: checksec on every shipped .so (in
# the archives and the packages) says Full RELRO, a canary and NX; blhc
# finds every flag on every line of the package builds' logs. Each .so but
# a musl form's (by its machine and needs, as forms.txt has them) loads on its
# form's oldest glibc and later, by the versions it requires, and needs
# nothing but glibc (glibc_baseline.sh). No shipped .so (the archives',
# the packages', the wheels', the npm and NuGet packages') carries debug
# sections.
#   hardening.sh DIST_DIR DEB_LOG_DIR
set -eu
dist=$(realpath "$1") logs=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

for archive in "$dist"/*.tar.gz; do
  mkdir "$work/$(basename "$archive")"
  tar -xzf "$archive" -C "$work/$(basename "$archive")"
done
for deb in "$dist"/*.deb; do
  dpkg-deb -x "$deb" "$work/$(basename "$deb")"
done
for zip in "$dist"/*.whl "$dist"/*.nupkg; do
  unzip -q "$zip" -d "$work/$(basename "$zip")"
done
mkdir "$work/npm"
tar -xzf "$dist"/getsize-*[0-9].tgz -C "$work/npm"
libraries=$(find "$work" -name 'libgetsize.so.*.*.*' -type f | LC_ALL=C sort)
for lib in $(find "$work" -name 'libgetsize.so*' -type f | LC_ALL=C sort); do
  sections=$(readelf -S -W "$lib" | sed -n 's/.*\] \(\.debug[^ ]*\).*/\1/p' | tr '\n' ' ')
  if [ -n "$sections" ]; then
    echo "FAIL: ${lib#"$work"/}: $sections" >&2
    status=1
  else
    echo "no debug sections: ${lib#"$work"/}"
  fi
done
[ -n "$libraries" ] || { echo "FAIL: no shared objects in $dist" >&2; exit 1; }
for lib in $libraries; do
  # RELRO, canary, NX, PIE, RPATH, RUNPATH, symbols, FORTIFY, ...
  report=$(checksec --output=csv --file="$lib")
  where=${lib#"$work"/}
  # No fortified call is left to find: every copy's bound is known when
  # the library is compiled, so glibc's checks fold away (and musl has
  # none). That the flag is given is blhc's and the fortify_flags test's.
  case "$report" in
    "Full RELRO,Canary found,NX enabled,"*) echo "hardened: $where" ;;
    *) echo "FAIL: $where: $report" >&2; status=1 ;;
  esac
  image=$(python3 "$here/../../cmake/elf_versions.py" "$lib")
  machine=$(printf '%s\n' "$image" | sed -n 's/^machine //p')
  needs=$(printf '%s\n' "$image" | sed -n 's/^needed //p' | LC_ALL=C sort | paste -sd, -)
  if [ "$(sh "$here/../../scripts/forms.sh" elf="$machine" needs="$needs" libc)" != musl ]; then
    (cd "$work" && sh "$here/glibc_baseline.sh" "$where") || status=1
  fi
done

for log in "$logs"/*.log; do
  if blhc --all "$log" > "$work/blhc.txt" 2>&1; then
    echo "blhc: every hardening flag in $(basename "$log")"
  else
    cat "$work/blhc.txt" >&2
    echo "FAIL: blhc on $(basename "$log")" >&2
    status=1
  fi
done
exit $status
