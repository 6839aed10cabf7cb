#!/bin/sh
# Installs one language's package from a release folder as its users do,
# offline, into a clean folder, and builds the table's host against it.
#   install.sh python|node|node_newest[_win_x86|_win_x64]|java|dotnet|go|rust DIST VERSION DIR
# Go and Rust find the library through pkg-config, in DIR/prefix (Rust's
# in DIR/pre fix, a folder with a space): the Linux archive's tree,
# installed as it ships.
set -eu
kind=$1 dist=$(realpath "$2") version=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$4"
mkdir -p "$4"
dir=$(realpath "$4")
linux_prefix() {  # linux_prefix FOLDER
  tar -xzf "$dist/getsize-$version-linux-x86_64.tar.gz" -C "$dir"
  mv "$dir/getsize-$version-linux-x86_64" "$dir/$1"
}

case $kind in
  python)
    # pip picks this machine's wheel among the seven by its tags.
    /usr/bin/python3 -m venv "$dir/venv"
    "$dir/venv/bin/pip" install -q --no-index --no-cache-dir \
      --find-links "$dist" "getsize==$version"
    cp "$here/python_host.py" "$here/python_kinds.py" "$here/python_use.py" \
      "$dir/" ;;
  node|node_newest|node_newest_win_x86|node_newest_win_x64)
    # The oldest koffi the package allows, or the newest: the one copy the
    # application has, which the package must take rather than one of its
    # own. koffi 3's library is a package for each platform: a project for
    # Windows' node.exe is installed as npm on that Windows would.
    koffi=$(bash "$here/../../scripts/npm-cache.sh" koffi)
    if [ "$kind" = node ]; then koffi=${koffi%% *}; else koffi=${koffi##* }; fi
    case $kind in
      *_win_x86) set -- --os=win32 --cpu=ia32 ;;
      *_win_x64) set -- --os=win32 --cpu=x64 ;;
      *) set -- ;;
    esac
    cache=$(bash "$here/../../scripts/npm-cache.sh" root)/npm
    echo '{"private": true}' > "$dir/package.json"
    (cd "$dir" && npm install -q --offline --no-audit --no-fund \
       --cache "$cache" "$@" "koffi@$koffi" "$dist/getsize-$version.tgz")
    if [ -e "$dir/node_modules/getsize/node_modules/koffi" ]; then
      echo "FAIL: the package's koffi range leaves out koffi $koffi" >&2
      exit 1
    fi
    cp "$here/node_host.js" "$here/node_kinds.js" "$here/node_use.js" "$dir/" ;;
  java)
    javac -encoding UTF-8 -cp "/usr/share/java/jna.jar:$dist/getsize-$version.jar" \
      -d "$dir" "$here/PackageHost.java" "$here/PackageUse.java" ;;
  dotnet)
    (cd "$dir" && unzip -q "$dist/Getsize.$version.nupkg" -d package)
    cp "$dir/package/lib/netstandard2.0/Getsize.Net.dll" "$dir/"
    mcs -nologo -r:"$dir/Getsize.Net.dll" -out:"$dir/PackageHost.exe" \
      "$here/PackageHost.cs"
    mcs -nologo -r:"$dir/Getsize.Net.dll" -out:"$dir/PackageUse.exe" \
      "$here/PackageUse.cs" ;;
  go)
    linux_prefix prefix
    mkdir -p "$dir/host/use"
    cp "$here/go_host/main.go" "$dir/host/"
    cp "$here/go_use/main.go" "$dir/host/use/"
    # Unpacked beside the program's module and required, as the hosts page
    # has it.
    (cd "$dir/host" && unzip -q "$dist/getsize-go-$version.zip" &&
       export GOCACHE="$dir/cache" GOPATH="$dir/gopath" GOPROXY=off \
         GOFLAGS=-mod=mod GOTOOLCHAIN=local CGO_ENABLED=1 \
         PKG_CONFIG_PATH="$dir/prefix/lib/pkgconfig" &&
       go mod init host && go mod edit \
         "-require=getsize@v$version" "-replace=getsize=./getsize-go-$version" &&
       go build -o go_host . && go build -o go_use ./use) ;;
  rust)
    linux_prefix "pre fix"
    # Unpacked beside Cargo.toml, as the hosts page has it.
    cp -r "$here/rust_host" "$dir/"
    tar -xzf "$dist/getsize-sys-$version.crate" -C "$dir/rust_host"
    (cd "$dir/rust_host" && env -u MAKEFLAGS -u MFLAGS CARGO_HOME="$dir/cargo" \
       PKG_CONFIG_PATH="$dir/pre fix/lib/pkgconfig" \
       cargo build -q --offline --release) ;;
  *) echo "usage: install.sh python|node|node_newest[_win_x86|_win_x64]|java|dotnet|go|rust DIST VERSION DIR" >&2; exit 2 ;;
esac
