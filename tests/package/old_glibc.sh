#!/bin/sh
# The release's glibc libraries under an older glibc than the one they are
# built on: Debian 11's 2.31 (scripts/debian11.sh), which has no fstatat
# symbol, through its own loader, natively for x86-64 and under qemu for
# AArch64. The C host, built against that root, runs the same table as
# every glibc suite on each shipped .so (archives and packages), and again
# on a copy that sees no getdents64 either, as glibc 2.17 to 2.29 would
# leave it. The loader's bindings show which of each pair was called.
#   old_glibc.sh DIST_DIR
set -eu
dist=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

forms="$here/../../scripts/forms.sh"
sh "$forms" libc=glibc archive | while read -r platform; do
  for archive in "$dist"/getsize-*-"$platform".tar.gz; do
    [ -f "$archive" ] || continue
    mkdir "$work/$(basename "$archive")"
    tar -xzf "$archive" -C "$work/$(basename "$archive")"
  done
done
for deb in "$dist"/libgetsize1_*.deb; do
  [ -f "$deb" ] || continue
  dpkg-deb -x "$deb" "$work/$(basename "$deb")"
done

for arch in $(sh "$forms" libc=glibc debian); do
  root=$(bash "$here/../../scripts/debian11.sh" root $arch)
  [ -f "$root/../.complete" ] ||
    { fail "no Debian 11 root at $root (scripts/setup.sh makes it)"; continue; }
  case $arch in
    amd64)
      triplet=x86_64-linux-gnu cc=gcc
      machine=X86-64 ;;
    arm64)
      triplet=aarch64-linux-gnu cc=aarch64-linux-gnu-gcc
      machine=AArch64 ;;
  esac
  libs=$root/lib/$triplet:$root/usr/lib/$triplet
  loader=$root/lib/$triplet/ld-2.31.so
  [ -f "$loader" ] || { fail "$arch: no glibc 2.31 loader in $root"; continue; }
  # Its headers, start files and C library; the compiler's own runtime.
  host=$work/table_host-$arch
  "$cc" --sysroot="$root" -B"$root/usr/lib/$triplet/" -O2 -Wall -Wextra \
    -Werror -I"$here/../common" "$here/../posix/table_host.c" -o "$host" \
    -ldl -lpthread ||
    { fail "$arch: the C host does not build against Debian 11"; continue; }
  # The loader says to stderr what it bound each symbol to.
  case $arch in
    amd64) run() {
      LD_DEBUG=bindings "$loader" --inhibit-cache --library-path "$libs" "$@"
    } ;;
    arm64) run() {
      qemu-aarch64 -L "$root" -E LD_LIBRARY_PATH="$libs" -E LD_DEBUG=bindings "$@"
    } ;;
  esac

  found=0
  for lib in $(find "$work" -name 'libgetsize.so.*.*.*' -type f | LC_ALL=C sort); do
    readelf -h "$lib" | grep -q "Machine:.*$machine" || continue
    found=$((found + 1))
    where=${lib#"$work"/}
    older=$work/older-$found.so
    python3 "$here/hide_version_needs.py" "$lib" "$older" GLIBC_2.30 ||
      { fail "$where: no weak need of GLIBC_2.30"; continue; }
    for subject in "$lib" "$older"; do
      # Of the two newer symbols, the loader binds fstatat in neither, so
      # that __fxstatat is called, and getdents64 where the C library has
      # it; the system call through syscall() stands in where it does not.
      if [ "$subject" = "$lib" ]; then
        as="glibc 2.31" want="getdents64"
      else
        as="glibc 2.31 without getdents64, as before 2.30" want=""
      fi
      if ! run "$host" "$subject" >"$work/out" 2>"$work/err"; then
        cat "$work/out" >&2
        grep -v '^ *[0-9]*:' "$work/err" >&2 || true
        fail "$where: the C host's tables under $as ($arch)"
        continue
      fi
      bound=$(sed -n "s|.*binding file $subject \[0\] to .*: normal symbol \`\([^']*\)'.*|\1|p" \
        "$work/err" | grep -E '^(fstatat|getdents64|__fxstatat|syscall)$' |
        LC_ALL=C sort -u | tr '\n' ' ')
      want="__fxstatat ${want:+$want }syscall "
      if [ "$bound" = "$want" ]; then
        echo "$as ($arch): $where: $(grep -c '^ok' "$work/out") checks pass; bound: ${bound% }"
      else
        fail "$where under $as ($arch) bound: ${bound% } (expected ${want% })"
      fi
    done
  done
  [ $found -gt 0 ] || fail "no $machine glibc library in $dist"
done
exit $status
