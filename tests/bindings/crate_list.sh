#!/bin/sh
# The crate holds what cargo package makes of its own sources: its members
# are those that cargo package --list names for the manifest as written
# (Cargo.toml.orig), the normalized Cargo.toml among them.
#   crate_list.sh CRATE
set -eu
crate=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
name=$(basename "$crate" .crate)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -xzf "$crate" -C "$work"
tar -tzf "$crate" | sed "s|^$name/||" | LC_ALL=C sort > "$work/members"
cd "$work/$name"
[ -e Cargo.toml.orig ] ||
  { echo "FAIL: $name.crate has no Cargo.toml.orig: cargo package did not make it"; exit 1; }
mv Cargo.toml.orig Cargo.toml
sh "$here/../../scripts/toolchain.sh" cargo "$work/cargo" \
  cargo package --list --allow-dirty 2>/dev/null |
  LC_ALL=C sort > "$work/listed"
if diff -u "$work/listed" "$work/members"; then
  echo "crate: $(wc -l < "$work/members") members, as cargo package lists them"
else
  echo "FAIL: $name.crate is not what cargo package makes of it (- listed, + held)"
  exit 1
fi
