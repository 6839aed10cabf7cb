#!/bin/sh
# A program with the library built in, linked static, keeps the shipped
# library's hardening of the search: it loads nothing, the search's code
# checks its stack canary, and the compile line of the search asked for
# the stack protector and fortification (which leaves no call behind
# where every bound is proven).
#   bundled_hardening.sh PROGRAM BUILD_LOG
set -u
program=$1 log=$2
status=0
fail() { echo "FAIL: $*"; status=1; }
if readelf -lW "$program" | grep -q INTERP || readelf -dW "$program" | grep -q NEEDED; then
  fail "$program is not linked static"
fi
# The library's C++ functions (the search's own namespace and its file's
# anonymous one): the programs hold no other C++.
canaries=$(objdump -d --no-show-raw-insn -C "$program" | awk '
  /^[0-9a-f]+ <.*>:$/ { ours = $0 ~ /<(getsize::|\(anonymous namespace\)::)/ }
  ours && /call.*<__stack_chk_fail/ { n++ }
  END { print n + 0 }')
[ "$canaries" -gt 0 ] || fail "no function of the search in $program checks a canary"
lines=$(grep 'find_entry\.cpp' "$log")
[ -n "$lines" ] || fail "$log holds no compile line of the search"
for flag in -fstack-protector-strong -D_FORTIFY_SOURCE; do
  echo "$lines" | grep -q -- "$flag" || fail "the search is compiled without $flag"
done
[ $status = 0 ] && echo "hardened: static, $canaries canary checks in the search, compiled with -fstack-protector-strong -D_FORTIFY_SOURCE"
exit $status
