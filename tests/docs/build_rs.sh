#!/bin/sh
# Builds a Rust host as cargo would with the hosts page's build.rs: the
# script compiled and run with cargo's variables, and the lines it prints
# turned into rustc's flags as cargo turns them.
#   build_rs.sh RUSTC BUILD_RS HOST_RS LIB_DIR OUT
set -eu
rustc=$1 build_rs=$2 host=$3 lib_dir=$4 out=$5
toolchain=$(dirname "$0")/../../scripts/toolchain.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sh "$toolchain" rustc "$rustc" --edition 2021 -o "$work/build" "$build_rs"
set --
while IFS= read -r line; do
  case $line in
    cargo:rustc-link-lib=*) set -- "$@" -l "${line#*=}" ;;
    cargo:rustc-link-search=*) set -- "$@" -L "${line#*=}" ;;
    cargo:rustc-link-arg=*) set -- "$@" -C "link-arg=${line#*=}" ;;
    cargo:rerun-if-env-changed=*) ;;
    *) echo "build_rs.sh: cargo would not take: $line" >&2; exit 1 ;;
  esac
done <<LINES
$(GETSIZE_LIB_DIR=$lib_dir CARGO_CFG_TARGET_OS=linux "$work/build")
LINES
sh "$toolchain" rustc "$rustc" --edition 2021 -O "$@" -o "$out" "$host"
