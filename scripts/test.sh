#!/usr/bin/env bash
# Builds every form and runs the whole test suite of each: the Linux build
# natively, also under sanitizers and a bounded fuzzing run, and the Windows
# builds under Wine.   test.sh [--repeat N]  runs each suite N times in a row.
set -uo pipefail
cd "$(dirname "$0")/.."

repeat=1
if [ "${1:-}" = --repeat ]; then
  repeat=${2:?"--repeat needs a count"}
elif [ $# -gt 0 ]; then
  echo "usage: test.sh [--repeat N]" >&2
  exit 2
fi

scripts/setup.sh || exit 1

jobs=$(nproc)
status=0
# Every suite as the least friendly checkout gives it: a build folder no
# other user may enter, umask 077, a private TMPDIR and the C locale, so
# that a test relying on any of them fails here, not where a user runs it.
mkdir -p build && chmod 700 build
private_tmp=$(mktemp -d)
trap 'rm -rf "$private_tmp"' EXIT
run() {  # run PRESET
  (umask 077 && export TMPDIR=$private_tmp LC_ALL=C && unset LANG LANGUAGE &&
    cmake --preset "$1" >/dev/null &&
    cmake --build --preset "$1" -j "$jobs" >/dev/null &&
    ctest --preset "$1" -j "$jobs" --repeat "until-fail:$repeat") || status=1
}

echo "== linux: libgetsize.so"
run linux

echo "== linux-coverage: the same tests, the branches of src/ they take (gcov)"
find build/linux-coverage -name '*.gcda' -delete 2>/dev/null
run linux-coverage
scripts/coverage.sh build/linux-coverage || status=1

echo "== linux-asan: the same tests, AddressSanitizer and UndefinedBehaviorSanitizer"
run linux-asan

echo "== linux-tsan: the same tests, ThreadSanitizer"
run linux-tsan

echo "== fuzz: the Linux search against a slow reference, one minute"
run fuzz

echo "== linux-arm64: libgetsize.so for AArch64, the suite under qemu"
run linux-arm64

echo "== linux-musl: libgetsize.so against musl, a C host's tables under musl's loader"
run linux-musl

echo "== linux-musl-arm64: the same for AArch64, under qemu"
run linux-musl-arm64

# CTest keeps one Wine server up for each of these runs (a test fixture).
for preset in win32 win64; do
  echo "== $preset: getsize.dll under Wine"
  run "$preset"
done

echo "== win-arm64: getsize.dll for ARM64 under Wine for ARM64, itself under qemu"
run win-arm64

# The release of the last commit, twice, from clones at different paths.
dist=$(mktemp -d)
echo "== release: two runs of scripts/release.sh, byte for byte the same"
mkdir "$dist/logs"
GETSIZE_DEB_LOGS=$dist/logs sh tests/package/reproducible.sh . "$dist/dist" ||
  status=1
if [ -f "$dist/dist/SHA256SUMS" ]; then
  echo "== hardening: checksec on every shipped .so, blhc on the package build logs"
  sh tests/package/hardening.sh "$dist/dist" "$dist/logs" || status=1
  echo "== old glibc: the glibc libraries' tables under Debian 11's glibc 2.31"
  sh tests/package/old_glibc.sh "$dist/dist" || status=1
  echo "== lintian: nothing to say of any package"
  # Its tags; as root it also warns about that on stderr.
  lint=$(lintian "$dist"/dist/*.deb 2>/dev/null) || status=1
  [ -z "$lint" ] || { printf '%s\n' "$lint"; status=1; }
  echo "== debian: the packages installed, two hosts built against them, purged"
  sh tests/package/deb_consumers.sh "$dist/dist" . || status=1
  echo "== bindings: each language's package installed offline, asked the host table"
  sh tests/bindings/run.sh "$dist/dist" || status=1
else
  status=1
fi
rm -rf "$dist"

exit $status
