#!/bin/sh
# The first rustc, the PATH's or Debian's, that has the standard library
# for TARGET (x86_64-pc-windows-gnu: libstd-rust-dev-windows); none,
# exit 1.
#   target_rustc.sh TARGET
for rustc in "$(command -v rustc)" /usr/bin/rustc; do
  [ -x "$rustc" ] || continue
  sysroot=$("$rustc" --print sysroot 2>/dev/null) || continue
  if [ -d "$sysroot/lib/rustlib/$1/lib" ]; then
    echo "$rustc"
    exit 0
  fi
done
exit 1
