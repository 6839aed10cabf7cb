#!/bin/sh
# The release's glibc libraries under an older glibc than the one they are
# built on: Debian 11's 2.31 (scripts/debian11.sh), which has no fstatat
# symbol, by its own loader (scripts/emulator.sh: natively, or under the
# qemu of its form, for each Debian 11 root of forms.txt). Each shipped .so (archives and packages), and a copy
# that sees no getdents64 either, as glibc 2.17 to 2.29 would leave it, is
# loaded the three ways a user meets, by hosts built against that root: by
# dlopen (the case runner, which runs the same groups as every glibc suite),
# linked at build time (examples/link_host.c, as pkg-config and
# find_package users link it) and listed by `ld.so --list`. The loader
# must print nothing in any of them (it warns of a missing version only
# for a library loaded with the program); its bindings, written aside,
# show which of each pair of calls was bound. Each is also run with a
# wrapper of both calls preloaded that forwards to the next definition of
# its name (next_wrapper.c), as one written for glibc 2.33 and later does:
# the library calls it where the running glibc has that call and never
# where it does not, under 2.31, under a C library that says it is 2.29,
# and under this machine's glibc, which has both.
#   old_glibc.sh DIST_DIR
set -eu
dist=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

forms="$source/scripts/forms.sh"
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
libs=$(find "$work" -name 'libgetsize.so.*.*.*' -type f | LC_ALL=C sort)

# What the linked host asks: a pattern (the directory read and a lookup)
# and a plain path (a lookup alone), and what it must answer.
files=$work/files
mkdir "$files"
printf 12345 >"$files/a.txt"
printf 123 >"$files/b.txt"
link_want=$(printf '%s\n' "$files/*.txt: 5 bytes" "$files/b.txt: 3 bytes" \
  "$files/none: not found")

# check HOW STATUS [bindings]: the run of $so under $as ended well and
# printed nothing on stderr; with "bindings", the loader bound $want.
check() {
  if [ -s "$work/err" ]; then
    cat "$work/err" >&2
    fail "$where under $as, $1: the above on stderr"
  elif [ "$2" != 0 ]; then
    fail "$where under $as, $1: exit status $2"
  fi
  [ -n "${3:-}" ] || return 0
  bound=$(cat "$work"/debug.* | sed -n \
    "s|.*binding file $so \[0\] to .*: normal symbol \`\([^']*\)'.*|\1|p" |
    grep -E '^(fstatat(64)?|getdents64|__fxstatat(64)?|syscall)$' |
    LC_ALL=C sort -u | tr '\n' ' ')
  [ "${bound% }" = "$want" ] ||
    fail "$where under $as, $1, bound: ${bound% } (expected $want)"
}

# wrapped NAME WANT HOW COMMAND...: COMMAND, with the wrapper NAME
# preloaded, ended well and printed nothing on stderr, and the wrapper was
# called as WANT (the calls, sorted) when WANT is not "-".
wrapped() {
  name=$1 called=$2 how=$3 code=0
  shift 3
  rm -f "$work/called"
  "$@" >"$work/out" 2>"$work/err" || code=$?
  [ $code = 0 ] || cat "$work/out" >&2
  check "$how, under $name" $code
  [ "$called" != - ] || return 0
  got=$(LC_ALL=C sort "$work/called" 2>/dev/null | tr '\n' ' ')
  [ "${got% }" = "$called" ] ||
    fail "$where under $as, $how, under $name: it was called for" \
      "'${got% }', expected '$called'"
}

# The table of cases, as the case runner includes it.
cmake -DHEADER="$work/cases/cases.h" -P "$here/../cases/cases.cmake"

bash "$source/scripts/debian11.sh" ready ||
  fail "no Debian 11 roots (scripts/setup.sh makes them)"
while read -r form arch roots triplet multiarch machine; do
  if [ "$roots" = - ]; then
    echo "not here: $form, for which Debian 11 has no root on Debian's mirror;" \
      "its suite's case_runner_older_glibc runs its fallback"
    continue
  fi
  root=$(bash "$source/scripts/debian11.sh" root "$arch")
  # Its headers, start files and C library, by the form's own compiler; the
  # compiler's own runtime; 64-bit file offsets, as on 32-bit processors
  # the hosts need them for the table's large files.
  build() {
    "$triplet-gcc" --sysroot="$root" -B"$root/usr/lib/$multiarch/" -O2 -Wall \
      -Wextra -Werror -D_FILE_OFFSET_BITS=64 "$@"
  }
  # A 32-bit processor's search calls the 64-bit-offset pair.
  case $machine in */32/*) wide=64 ;; *) wide= ;; esac
  run() { bash "$source/scripts/emulator.sh" "debian11-$arch" "$@" </dev/null; }
  traced() { run LD_DEBUG=bindings LD_DEBUG_OUTPUT="$work/debug" "$@"; }

  mine=
  for lib in $libs; do
    python3 "$source/cmake/elf_versions.py" "$lib" | grep -qx "machine $machine" &&
      mine="$mine $lib"
  done
  [ -n "$mine" ] || { fail "no $machine glibc library in $dist"; continue; }
  case_runner=$work/case_runner-$arch link_host=$work/link_host-$arch
  build -I"$here/../common" -I"$here/../runner" -I"$work/cases" \
    -I"$source/include" "$here/../runner/runner.c" "$here/../runner/posix.c" \
    -o "$case_runner" -ldl -lpthread ||
    { fail "$arch: the case runner does not build against Debian 11"; continue; }
  # Linked against one of them; each is then found in its place by name.
  mkdir "$work/link-$arch"
  set -- $mine
  ln -s "$1" "$work/link-$arch/libgetsize.so"
  build -I"$source/include" "$source/examples/link_host.c" -o "$link_host" \
    -L"$work/link-$arch" -lgetsize ||
    { fail "$arch: the linked host does not build against Debian 11"; continue; }
  wrapper=$work/next_wrapper-$arch.so claims=$work/next_wrapper-2.29-$arch.so
  { build -shared -fPIC "$here/next_wrapper.c" -o "$wrapper" -ldl &&
    build -shared -fPIC -DCLAIMED_VERSION='"2.29"' "$here/next_wrapper.c" \
      -o "$claims" -ldl; } ||
    { fail "$arch: the wrapper does not build against Debian 11"; continue; }

  found=0
  for lib in $mine; do
    found=$((found + 1))
    where=${lib#"$work"/}
    for older in no yes; do
      dir=$work/$arch-$found-$older
      mkdir "$dir"
      so=$dir/libgetsize.so.1
      # Of the two newer symbols, the loader binds fstatat in neither, so
      # that __fxstatat is called, and getdents64 where the C library has
      # it; the system call through syscall() stands in where it does not.
      if [ $older = no ]; then
        cp "$lib" "$so"
        as="glibc 2.31 ($arch)" want="__fxstatat$wide getdents64 syscall"
      else
        python3 "$here/hide_symbols.py" "$lib" "$so" getdents64 ||
          { fail "$where: getdents64 cannot be hidden"; continue; }
        as="glibc 2.31 without getdents64, as before 2.30 ($arch)"
        want="__fxstatat$wide syscall"
      fi

      before=$failures
      rm -f "$work"/debug.*
      code=0
      traced "$case_runner" "$so" >"$work/out" 2>"$work/err" || code=$?
      [ $code = 0 ] || cat "$work/out" >&2
      check "loaded by dlopen" $code bindings
      checks=$(grep -c '^ok' "$work/out" || true)

      rm -f "$work"/debug.*
      code=0
      traced LD_LIBRARY_PATH="$dir" "$link_host" "$files/*.txt" \
        "$files/b.txt" "$files/none" >"$work/out" 2>"$work/err" || code=$?
      check "linked" $code bindings
      [ "$(cat "$work/out")" = "$link_want" ] ||
        fail "$where under $as, linked: answered $(cat "$work/out")"

      code=0
      run LD_LIBRARY_PATH="$dir" --list "$link_host" >"$work/out" \
        2>"$work/err" || code=$?
      check "ld.so --list" $code
      grep -q "libgetsize\.so\.1 => $so " "$work/out" ||
        fail "$where under $as, ld.so --list: $(cat "$work/out")"

      # 2.31 has getdents64 and no fstatat; "2.29", neither.
      wrapped_too=
      if [ $older = no ]; then
        wrapped_too=", and so under a wrapper, which it called where 2.31 has the call"
        for name in wrapper "wrapper claiming 2.29"; do
          case $name in
            wrapper) preloaded=$wrapper called=getdents64 ;;
            *) preloaded=$claims called= ;;
          esac
          wrapped "$name" - "loaded by dlopen" \
            run LD_PRELOAD="$preloaded" NEXT_WRAPPER_LOG="$work/called" \
            "$case_runner" "$so"
          wrapped "$name" "$called" linked run LD_PRELOAD="$preloaded" \
            NEXT_WRAPPER_LOG="$work/called" LD_LIBRARY_PATH="$dir" \
            "$link_host" "$files/*.txt" \
            "$files/b.txt" "$files/none"
          [ "$(cat "$work/out")" = "$link_want" ] ||
            fail "$where under $as, linked, under $name: answered $(cat "$work/out")"
        done
      fi

      [ $failures != $before ] ||
        echo "$as: $where: $checks checks pass by dlopen, the linked host" \
          "answers, silent loaded, linked and listed; bound: $want${wrapped_too:-}"
    done
  done
done <<EOF
$(sh "$forms" libc=glibc form debian debian11 triplet multiarch elf)
EOF
# This machine's glibc, and each other processor's twin under qemu
# (Debian's cross packages, scripts/emulator.sh FORM), have both calls:
# the wrapper gets each. The hosts find the library by their run path, as
# the qemu run's own library path is the emulator's to set.
case $(getconf GNU_LIBC_VERSION) in
  "glibc 2."3[3-9]* | "glibc 2."[4-9][0-9]*)
    while read -r form triplet machine emulator; do
      as="this machine's $(getconf GNU_LIBC_VERSION) ($form)"
      cc="$triplet-gcc"
      wrapper=$work/next_wrapper-native-$form.so
      $cc -shared -fPIC -O2 -Wall -Wextra -Werror "$here/next_wrapper.c" \
        -o "$wrapper" -ldl || { fail "$as: the wrapper does not build"; continue; }
      found=0
      for lib in $libs; do
        python3 "$source/cmake/elf_versions.py" "$lib" |
          grep -qx "machine $machine" || continue
        found=$((found + 1))
        where=${lib#"$work"/} dir=$work/native-$form-$found
        mkdir "$dir"
        cp "$lib" "$dir/libgetsize.so.1"
        $cc -I"$source/include" "$source/examples/link_host.c" \
          -o "$dir/link_host" -L"$dir" -l:libgetsize.so.1 -Wl,-rpath,"$dir" ||
          { fail "$as: the linked host does not build"; continue; }
        before=$failures
        if [ "$emulator" = - ]; then
          wrapped wrapper "fstatat getdents64" linked \
            env LD_PRELOAD="$wrapper" NEXT_WRAPPER_LOG="$work/called" \
            "$dir/link_host" "$files/*.txt" "$files/b.txt" "$files/none"
        else
          wrapped wrapper "fstatat getdents64" linked \
            env QEMU_SET_ENV="LD_PRELOAD=$wrapper,NEXT_WRAPPER_LOG=$work/called" \
            bash "$source/scripts/emulator.sh" "$form" \
            "$dir/link_host" "$files/*.txt" "$files/b.txt" "$files/none"
        fi
        [ "$(cat "$work/out")" = "$link_want" ] ||
          fail "$where under $as, linked, under wrapper: answered $(cat "$work/out")"
        [ $failures != $before ] ||
          echo "$as: $where: a wrapper of both calls gets each"
      done
    done <<EOF
$(sh "$forms" libc=glibc form triplet elf emulator)
EOF
    ;;
  *) fail "this machine's $(getconf GNU_LIBC_VERSION) is older than 2.33" ;;
esac
[ $failures = 0 ]
