#!/bin/sh
# A cargo home of its own, whose crates.io is Debian's packaged crates
# (librust-cc-dev's cc, for the crate's bundled feature): cargo then
# resolves and builds offline, as everything here does.
#   cargo-home.sh DIR   makes DIR/config.toml
set -eu
mkdir -p "$1"
printf '%s\n' '[source.crates-io]' 'replace-with = "debian"' \
  '[source.debian]' 'directory = "/usr/share/cargo/registry"' \
  > "$1/config.toml"
