#!/usr/bin/env bash
# The one place that fetches Debian packages, one run on this machine at a
# time (scripts/package-lock.sh):
#   install-packages.sh PACKAGE...           install, as root
#                                            (scripts/as-root.sh), those
#                                            not installed yet
#   install-packages.sh --unpack DIR PACKAGE...   download and unpack them
#                                            into DIR, not installed: other
#                                            architectures' runtimes for
#                                            qemu to run
#   install-packages.sh --unpack-raw DIR PACKAGE  the same for one package,
#                                            its control files (symbols,
#                                            shlibs) in DIR/DEBIAN, as
#                                            `dpkg-deb -R` lays it out
set -euo pipefail
here=$(dirname "$0")
update() { sh "$here/as-root.sh" apt-get update -qq; }
# A package of another architecture (wine32:i386 for the 32-bit Windows
# programs, each Debian architecture's C library for its packages, Wine
# for ARM64 to unpack) needs that architecture, and brings its lists.
add_architectures() {
  local p arch
  for p in "$@"; do
    case $p in *:*) arch=${p#*:} ;; *) continue ;; esac
    dpkg --print-foreign-architectures | grep -qx "$arch" ||
      sh "$here/as-root.sh" dpkg --add-architecture "$arch"
  done
}

if [ "${1:-}" = --unpack ] || [ "${1:-}" = --unpack-raw ]; then
  mode=$1 root=$2
  shift 2
  mkdir -p "$root/debs"
  fetch() { (cd "$root/debs" && apt-get download -q "$@" >/dev/null 2>&1); }
  # The package lists may be older than the archive, or gone, or lack the
  # packages' architecture.
  if ! fetch "$@"; then
    sh "$here/package-lock.sh" bash "$0" --update "$@"
    fetch "$@"
  fi
  for deb in "$root"/debs/*.deb; do
    if [ "$mode" = --unpack-raw ]; then
      dpkg-deb -R "$deb" "$root"
    else
      dpkg-deb -x "$deb" "$root"
    fi
  done
  rm -rf "$root/debs"
  exit
fi
if [ "${1:-}" = --update ]; then  # --update PACKAGE...: under the lock, by --unpack
  shift
  add_architectures "$@"
  update
  exit
fi

missing() {
  missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' ||
      missing+=("$p")
  done
}

missing "$@"
[ ${#missing[@]} -gt 0 ] || exit 0
if ! sh "$here/as-root.sh" --can; then
  echo "missing packages: ${missing[*]}; installing them needs root or sudo, and this user has neither. The library alone needs only a C++ compiler and CMake: cmake -B build && cmake --build build" >&2
  exit 1
fi
# Once the lock is held, what another run installed meanwhile is there.
[ -n "${GETSIZE_PACKAGE_LOCK:-}" ] ||
  exec sh "$here/package-lock.sh" bash "$0" "$@"
missing "$@"
[ ${#missing[@]} -gt 0 ] || exit 0

add_architectures "${missing[@]}"
# What a package only recommends is not installed: each command's list
# names all it needs (scripts/setup.sh), and no more comes along.
echo "installing: ${missing[*]}"
update
sh "$here/as-root.sh" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
