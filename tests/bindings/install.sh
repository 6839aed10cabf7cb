#!/bin/sh
# Installs one language's package from a release folder as its users do,
# offline, into a clean folder, and builds the table's host against it.
#   install.sh python|node|java|dotnet|go|rust|ruby DIST VERSION DIR
#   install.sh python_debian11|python_arm64|java_arm64 DIST VERSION DIR
# The last three for Debian 11's roots (scripts/debian11.sh): amd64's
# Python, and arm64's Python and Java under qemu. Go and Rust find the
# library through pkg-config, in DIR/prefix: the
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
  python_debian11 | python_arm64)
    # Debian 11's own Python and pip, which the venv sees and which installs
    # into it: a venv's own pip would come from ensurepip, which starts a
    # second Python, and nothing starts an AArch64 program here but qemu.
    form=debian11-amd64
    [ "$kind" = python_debian11 ] || form=debian11-arm64
    run() { bash "$here/../../scripts/emulator.sh" "$form" "$@"; }
    root=$(bash "$here/../../scripts/debian11.sh" root "${form#debian11-}")
    run "$root/usr/bin/python3" -m venv --without-pip --system-site-packages \
      "$dir/venv"
    run "$dir/venv/bin/python3" -m pip --isolated install -q --no-index \
      --no-cache-dir --find-links "$dist" "getsize==$version"
    cp "$here/python_host.py" "$here/python_kinds.py" "$dir/" ;;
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
  java_arm64)
    # For the root's Java 11, against the root's JNA.
    root=$(bash "$here/../../scripts/debian11.sh" root arm64)
    sh "$here/../../scripts/toolchain.sh" jvm javac --release 11 \
      -encoding UTF-8 -cp "$root/usr/share/java/jna.jar:$dist/getsize-$version.jar" \
      -d "$dir" "$here/PackageHost.java" ;;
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
  ruby)
    # This machine's gem by its platform's name, as RubyGems names it: the
    # RubyGems of Debian 12 picks no platform gem by name from a folder.
    # ffi is Debian's, which the default gem path beside GEM_HOME holds.
    platform=$(ruby -e 'print Gem::Platform.local')
    (cd "$dist" && GEM_HOME="$dir/gems" gem install --local --no-document \
       "./getsize-$version-$platform.gem")
    # And the gem of the other C library, which gem takes from a file too.
    case $platform in *-musl) other=${platform%-musl} ;; *) other=$platform-musl ;; esac
    (cd "$dist" && GEM_HOME="$dir/other-gems" gem install --local --no-document \
       "./getsize-$version-$other.gem")
    cp "$here/ruby_host.rb" "$here/ruby_kinds.rb" "$here/ruby_use.rb" "$dir/" ;;
  *) echo "usage: install.sh python|python_debian11|python_arm64|node|java|java_arm64|dotnet|go|rust|ruby DIST VERSION DIR" >&2; exit 2 ;;
esac
