#!/bin/sh
# The first rustc, the PATH's or Debian's (libstd-rust-dev-windows), that
# has the standard library for x86_64-pc-windows-gnu; none, exit 1.
for rustc in "$(command -v rustc)" /usr/bin/rustc; do
  [ -x "$rustc" ] || continue
  sysroot=$("$rustc" --print sysroot 2>/dev/null) || continue
  if [ -d "$sysroot/lib/rustlib/x86_64-pc-windows-gnu/lib" ]; then
    echo "$rustc"
    exit 0
  fi
done
exit 1
