#!/usr/bin/env bash
# Builds every form and runs the whole test suite of each: the Linux build
# natively, also under sanitizers and a bounded fuzzing run, and the Windows
# builds under Wine; then the release checks. Ends with a table of the suites.
#   test.sh [--repeat N]  runs each form's suite N times in a row.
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
# The release suite runs as a user's release.sh does.
mkdir -p build && chmod 700 build
# What the README gives for build/ and the caches: less free space shows
# up later as a configure or a Wine prefix failing part-way.
free_gib=$(($(df -Pk build | awk 'NR == 2 { print $4 }') / 1048576))
if [ "$free_gib" -lt 7 ]; then
  echo "test.sh: $free_gib GiB free where build/ and the caches need about 7" >&2
fi
private_tmp=$(mktemp -d)
trap 'rm -rf "$private_tmp"' EXIT
suites=build/suites.txt  # PRESET SECONDS FAILED_STEP, for the closing table
: > "$suites"
in_env() {  # in_env PRESET COMMAND...
  (if [ "$1" != release ]; then
     umask 077 && export TMPDIR=$private_tmp LC_ALL=C && unset LANG LANGUAGE
   fi
   shift && "$@")
}
run() {  # run PRESET
  local start=$SECONDS failed=- times=$repeat
  [ "$1" != release ] || times=1
  local log=build/$1.steps.log
  rm -f "build/$1/results.xml"
  if ! in_env "$1" cmake --preset "$1" >"$log" 2>&1; then
    failed=configure
  elif ! in_env "$1" cmake --build --preset "$1" -j "$jobs" >"$log" 2>&1; then
    failed=build
  elif ! in_env "$1" ctest --preset "$1" -j "$jobs" \
      --repeat "until-fail:$times" --output-junit "$PWD/build/$1/results.xml"; then
    failed=tests
  fi
  case $failed in
    -) rm -f "$log" ;;
    configure | build) status=1 && echo "$1: the $failed failed; its last lines ($log):" &&
      tail -n 20 "$log" ;;
    *) status=1 ;;
  esac
  echo "$1 $((SECONDS - start)) $failed" >> "$suites"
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

describe() {  # describe FORM MACHINE LIBC EMULATOR
  local how what
  case $4 in
    -) how=natively ;;
    wine) how="under Wine" ;;
    wine-arm64) how="under Wine for ARM64, itself under qemu" ;;
    *) how="under qemu" ;;
  esac
  case $3 in
    windows) what="getsize.dll for $2" ;;
    *) what="libgetsize.so for $2 against $3" ;;
  esac
  echo "== $1: $what, its suite $how"
}

# The glibc forms under qemu side by side, each one's output kept until
# all are done: their configures, links and slowest tests overlap, on two
# cores as on many.
while read -r form machine libc emulator; do
  [ "$libc" = glibc ] && [ "$emulator" != - ] || continue
  (run "$form" </dev/null >"build/$form.out" 2>&1) &
done < <(sh scripts/forms.sh form machine libc emulator)
wait
while read -r form machine libc emulator; do
  [ "$libc" = glibc ] && [ "$emulator" != - ] || continue
  describe "$form" "$machine" "$libc" "$emulator"
  cat "build/$form.out" && rm -f "build/$form.out"
  grep -q "^$form [0-9]* -$" "$suites" || status=1
done < <(sh scripts/forms.sh form machine libc emulator)

# Every other form's suite, in forms.txt's order; CTest keeps one Wine
# server up for each Windows run (a test fixture).
while read -r form machine libc emulator; do
  [ "$form" != linux ] || continue
  [ "$libc" != glibc ] || [ "$emulator" = - ] || continue
  describe "$form" "$machine" "$libc" "$emulator"
  run "$form" </dev/null
done < <(sh scripts/forms.sh form machine libc emulator)

# The release of the last commit, twice, from clones at different paths;
# checksec, blhc and the glibc baseline, the tables under an old glibc,
# lintian, the Debian packages installed and purged, and each language's
# package installed offline and asked the host table.
echo "== release: two release runs byte for byte, hardening, old glibc, lintian, packages, bindings"
run release

python3 scripts/suite_table.py "$suites" || status=1
exit $status
