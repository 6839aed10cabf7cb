#!/bin/sh
# Installs one language's package from a release folder as its users do,
# offline, into a clean folder, and builds the table's host against it.
#   install.sh KIND DIST VERSION DIR
# KIND: python, node, node_newest[_win_x86|_win_x64], java, dotnet, go,
# go_musl, go_FORM (another glibc form's, under qemu), go_windows, rust,
# rust_bundled, rust_musl, rust_windows, ruby; and python_debian11_ARCH,
# java_debian11_ARCH for Debian 11's roots (scripts/debian11.sh): each
# root's Python and Java, under qemu for another processor. Go and Rust
# build the library in from the sources they carry (go, go_musl, go_FORM,
# go_windows; rust_bundled, rust_musl, rust_windows; on Linux also linked
# static), or find the installed
# one through pkg-config (go's host_system, rust), in the Linux archive's
# tree installed as it ships in DIR/pre fix, a folder with a space.
set -eu
kind=$1 dist=$(realpath "$2") version=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$4"
mkdir -p "$4"
dir=$(realpath "$4")
linux_prefix() {  # linux_prefix FOLDER: the native Linux form's archive
  platform=$(sh "$here/../../scripts/forms.sh" form=linux archive)
  tar -xzf "$dist/getsize-$version-$platform.tar.gz" -C "$dir"
  mv "$dir/getsize-$version-$platform" "$dir/$1"
}

# go_module GO_ARGS...: the Go module unpacked beside the table's host
# (the use's in use/, the kinds' in kinds/) and required, as the hosts
# page has it, and go run with GO_ARGS there, offline.
go_module() {
  if [ ! -d "$dir/host" ]; then
    mkdir -p "$dir/host/use" "$dir/host/kinds"
    cp "$here/go_host/main.go" "$dir/host/"
    cp "$here/go_use/main.go" "$dir/host/use/"
    cp "$here/go_kinds/main.go" "$dir/host/kinds/"
    (cd "$dir/host" && unzip -q "$dist/getsize-go-$version.zip" &&
       go mod init host && go mod edit \
         "-require=getsize@v$version" "-replace=getsize=./getsize-go-$version")
  fi
  (cd "$dir/host" && CGO_ENABLED=1 \
     sh "$here/../../scripts/toolchain.sh" go "$dir" go "$@")
}
# go_static NAME: the table's host built as NAME, its compile lines in
# NAME.log, and as NAME_static, linked static.
go_static() {
  go_module build -x -o "$1" . 2>"$dir/$1.log" ||
    { cat "$dir/$1.log" >&2; exit 1; }
  go_module build -ldflags '-linkmode external -extldflags "-static"' \
    -o "$1_static" .
}
# rust_host: the table's host package with the crate unpacked beside its
# Cargo.toml, as the hosts page has it.
rust_host() {
  cp -r "$here/rust_host" "$dir/"
  tar -xzf "$dist/getsize-sys-$version.crate" -C "$dir/rust_host"
}
# cargo_offline CARGO ARGS...: cargo as every build here runs it.
cargo_offline() {
  sh "$here/../../scripts/toolchain.sh" cargo "$dir/cargo" "$@"
}
case $kind in
  python)
    # pip picks this machine's wheel among the seven by its tags.
    /usr/bin/python3 -m venv "$dir/venv"
    "$dir/venv/bin/pip" install -q --no-index --no-cache-dir \
      --find-links "$dist" "getsize==$version"
    cp "$here/python_host.py" "$here/python_kinds.py" "$here/python_use.py" \
      "$dir/" ;;
  python_debian11_*)
    # Debian 11's own Python and pip, which the venv sees and which installs
    # into it: a venv's own pip would come from ensurepip, which starts a
    # second Python, and nothing starts another processor's program here
    # but qemu.
    form=debian11-${kind#python_debian11_}
    run() { bash "$here/../../scripts/emulator.sh" "$form" "$@"; }
    root=$(bash "$here/../../scripts/debian11.sh" root "${form#debian11-}")
    run "$root/usr/bin/python3" -m venv --without-pip --system-site-packages \
      "$dir/venv"
    run "$dir/venv/bin/python3" -m pip --isolated install -q --no-index \
      --no-cache-dir --find-links "$dist" "getsize==$version"
    cp "$here/python_host.py" "$here/python_kinds.py" "$dir/" ;;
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
    sh "$here/../../scripts/toolchain.sh" jvm javac -encoding UTF-8 \
      -cp "/usr/share/java/jna.jar:$dist/getsize-$version.jar" \
      -d "$dir" "$here/PackageHost.java" "$here/PackageUse.java" \
      "$here/PackageKinds.java" ;;
  java_debian11_*)
    # For the root's Java 11, against the root's JNA.
    root=$(bash "$here/../../scripts/debian11.sh" root "${kind#java_debian11_}")
    sh "$here/../../scripts/toolchain.sh" jvm javac --release 11 \
      -encoding UTF-8 -cp "$root/usr/share/java/jna.jar:$dist/getsize-$version.jar" \
      -d "$dir" "$here/PackageHost.java" ;;
  dotnet)
    (cd "$dir" && unzip -q "$dist/Getsize.$version.nupkg" -d package)
    # The runtime Debian package's files alone: libgetsize.so.1, no
    # libgetsize.so.
    dpkg-deb -x "$dist"/libgetsize1_*_amd64.deb "$dir/runtime-package"
    cp "$dir/package/lib/netstandard2.0/Getsize.Net.dll" "$dir/"
    mcs -nologo -r:"$dir/Getsize.Net.dll" -out:"$dir/PackageHost.exe" \
      "$here/PackageHost.cs"
    mcs -nologo -r:"$dir/Getsize.Net.dll" -out:"$dir/PackageUse.exe" \
      "$here/PackageUse.cs" ;;
  go)
    linux_prefix "pre fix"
    # The host against the installed library, as the hosts page has it:
    # its folder from pkg-config, whatever the folder's name holds, and
    # nothing more.
    P="$dir/pre fix"
    lib=$(PKG_CONFIG_PATH="$P/lib/pkgconfig" pkg-config --variable=libdir getsize | sed 's/\\ / /g')
    LIBRARY_PATH="$lib" go_module build -tags getsize_system -o go_host_system .
    # Its compile lines kept, for the hardening check; and linked static.
    go_static go_host
    go_module build -o go_use ./use
    go_module build -o go_kinds ./kinds
    go_module vet getsize
    # Vendored, as go mod vendor copies it: the package's own folder only.
    go_module mod vendor
    go_module build -mod=vendor -o go_host_vendored . ;;
  go_musl)
    # musl-gcc compiles the C++ sources too: they need C headers only.
    CC=musl-gcc CXX=musl-gcc go_static go_host ;;
  go_linux-*)
    # Another Linux form's build, cgo with its cross compiler (forms.txt's
    # go column: GOOS/GOARCH[/GOARM]).
    read -r target triplet <<EOF
$(sh "$here/../../scripts/forms.sh" form="${kind#go_}" go triplet)
EOF
    goarch=${target#*/} goarch=${goarch%%/*}
    (export GOOS="${target%%/*}" GOARCH="$goarch" \
       CC="$triplet-gcc" CXX="$triplet-g++" &&
     case $target in */*/*) export GOARM=${target##*/} ;; esac &&
     go_module vet getsize && go_module build -o go_host .) ;;
  go_windows)
    # Each Windows form that Wine runs here, cgo with its MinGW compiler.
    sh "$here/../../scripts/forms.sh" emulator=wine go triplet |
      while read -r target triplet; do
        (export GOOS=${target%/*} GOARCH=${target#*/} CC=$triplet-gcc \
           CXX=$triplet-g++ &&
         go_module vet getsize &&
         go_module build -o "go_host_${target#*/}.exe" .) || exit 1
      done ;;
  rust)
    linux_prefix "pre fix"
    rust_host
    # The same host against the installed library: the crate without its
    # bundled feature.
    sed -i 's/, features = \["bundled"\]//' "$dir/rust_host/Cargo.toml"
    (cd "$dir/rust_host" && PKG_CONFIG_PATH="$dir/pre fix/lib/pkgconfig" \
       cargo_offline cargo build -q --release) ;;
  rust_bundled)
    rust_host
    (cd "$dir/rust_host" && cargo_offline cargo build -q --release)
    # And linked static, as DIR/rust_host_static with its build script's
    # compile lines beside it, for this machine's target named outright, so
    # that the build script stays a program of the usual kind.
    target=$(rustc -vV | sed -n 's/^host: //p')
    static=$dir/rust_host/target-static/$target/release
    (cd "$dir/rust_host" && RUSTFLAGS="-C target-feature=+crt-static" \
       cargo_offline cargo build -q --release --target "$target" \
         --target-dir target-static)
    cp "$static/rust_host" "$dir/rust_host_static"
    cat "$static"/build/getsize-sys-*/output >"$dir/rust_host_static.log" ;;
  rust_musl)
    # The first rustc that has musl's standard library, whose programs are
    # static; the library's sources compiled by musl-gcc, as Go's are.
    rust_host
    rustc=$(sh "$here/target_rustc.sh" x86_64-unknown-linux-musl)
    static=$dir/rust_host/target/x86_64-unknown-linux-musl/release
    (cd "$dir/rust_host" && RUSTC=$rustc \
       CC_x86_64_unknown_linux_musl=musl-gcc \
       CXX_x86_64_unknown_linux_musl=musl-gcc \
       cargo_offline "$(dirname "$rustc")/cargo" build -q --release \
         --target x86_64-unknown-linux-musl)
    cp "$static/rust_host" "$dir/rust_host_static"
    cat "$static"/build/getsize-sys-*/output >"$dir/rust_host_static.log" ;;
  rust_windows)
    # The first rustc that has windows-gnu's standard library, with its
    # own cargo.
    rust_host
    rustc=$(sh "$here/target_rustc.sh" x86_64-pc-windows-gnu)
    (cd "$dir/rust_host" && RUSTC=$rustc \
       CARGO_TARGET_X86_64_PC_WINDOWS_GNU_LINKER=x86_64-w64-mingw32-gcc \
       cargo_offline "$(dirname "$rustc")/cargo" build -q --release \
         --target x86_64-pc-windows-gnu) ;;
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
  *) echo "usage: install.sh KIND DIST VERSION DIR" >&2; exit 2 ;;
esac
