#!/bin/sh
# Installs one language's package from a release folder as its users do,
# offline, into a clean folder, and builds the table's host against it.
#   install.sh python|node|java|dotnet|go|rust DIST VERSION DIR
# Go and Rust find the library through pkg-config, in DIR/prefix: the
# Linux archive's tree, installed as it ships.
set -eu
kind=$1 dist=$(realpath "$2") version=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$4"
mkdir -p "$4"
dir=$(realpath "$4")
linux_prefix() {
  tar -xzf "$dist/getsize-$version-linux-x86_64.tar.gz" -C "$dir"
  mv "$dir/getsize-$version-linux-x86_64" "$dir/prefix"
}

case $kind in
  python)
    # pip picks this machine's wheel among the seven by its tags.
    /usr/bin/python3 -m venv "$dir/venv"
    "$dir/venv/bin/pip" install -q --no-index --no-cache-dir \
      --find-links "$dist" "getsize==$version"
    cp "$here/python_host.py" "$here/python_kinds.py" "$here/python_use.py" \
      "$dir/" ;;
  node)
    cache=$(bash "$here/../../scripts/npm-cache.sh" root)/npm
    echo '{"private": true}' > "$dir/package.json"
    (cd "$dir" && npm install -q --offline --no-audit --no-fund \
       --cache "$cache" "$dist/getsize-$version.tgz")
    cp "$here/node_host.js" "$here/node_kinds.js" "$here/node_use.js" "$dir/" ;;
  java)
    sh "$here/../../scripts/toolchain.sh" jvm javac -encoding UTF-8 \
      -cp "/usr/share/java/jna.jar:$dist/getsize-$version.jar" \
      -d "$dir" "$here/PackageHost.java" "$here/PackageUse.java" ;;
  dotnet)
    (cd "$dir" && unzip -q "$dist/Getsize.$version.nupkg" -d package)
    cp "$dir/package/lib/netstandard2.0/Getsize.dll" "$dir/"
    mcs -nologo -r:"$dir/Getsize.dll" -out:"$dir/PackageHost.exe" \
      "$here/PackageHost.cs"
    mcs -nologo -r:"$dir/Getsize.dll" -out:"$dir/PackageUse.exe" \
      "$here/PackageUse.cs" ;;
  go)
    linux_prefix
    mkdir -p "$dir/host/use"
    cp "$here/go_host/main.go" "$dir/host/"
    cp "$here/go_use/main.go" "$dir/host/use/"
    # Unpacked beside the program's module and required, as the hosts page
    # has it.
    go() { sh "$here/../../scripts/toolchain.sh" go "$dir" go "$@"; }
    (cd "$dir/host" && unzip -q "$dist/getsize-go-$version.zip" &&
       export CGO_ENABLED=1 PKG_CONFIG_PATH="$dir/prefix/lib/pkgconfig" &&
       go mod init host && go mod edit \
         "-require=getsize@v$version" "-replace=getsize=./getsize-go-$version" &&
       go build -o go_host . && go build -o go_use ./use) ;;
  rust)
    linux_prefix
    # Unpacked beside Cargo.toml, as the hosts page has it.
    cp -r "$here/rust_host" "$dir/"
    tar -xzf "$dist/getsize-sys-$version.crate" -C "$dir/rust_host"
    (cd "$dir/rust_host" && env -u MAKEFLAGS -u MFLAGS CARGO_HOME="$dir/cargo" \
       PKG_CONFIG_PATH="$dir/prefix/lib/pkgconfig" \
       cargo build -q --offline --release) ;;
  *) echo "usage: install.sh python|node|java|dotnet|go|rust DIST VERSION DIR" >&2; exit 2 ;;
esac
