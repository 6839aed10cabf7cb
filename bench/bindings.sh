#!/usr/bin/env bash
# Each language's package of a release, installed as the tests install it,
# against the same call by hand and the language's own ways, in turns; the
# table for docs/speed.md and the chart docs/bindings.svg.
#   bindings.sh DIST [LANGUAGE...]   (DIST: a folder scripts/release.sh
#   filled; LANGUAGE: python, node, java, dotnet, go, rust, ruby, all of
#   them if none is named)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dist=$(realpath "$1")
shift
languages=${*:-python node java dotnet go rust ruby}
version=$(sed -n 's/^project(getsize VERSION \([0-9.]*\) .*/\1/p' "$here/../CMakeLists.txt")
export PYTHONDONTWRITEBYTECODE=1 LC_ALL=C.UTF-8
[ $# -gt 0 ] || "$here/../scripts/setup.sh" python3-matplotlib
out=$here/../build/bench-results
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
install() {  # install KIND
  echo "installing $1" >&2
  sh "$here/../tests/bindings/install.sh" "$1" "$dist" "$version" "$work/$1" >/dev/null
}

# A plain file, and a folder of 1,000 whose pattern names one of them.
file=$work/plain.txt
head -c 4321 /dev/zero > "$file"
mkdir "$work/dir"
for i in $(seq -w 0 999); do head -c 4321 /dev/zero > "$work/dir/f$i.dat"; done
pattern="$work/dir/f0500.d?t"
# This machine's library as its archive ships it (the Java row loads it by
# path).
bash "$here/../bindings/libraries.sh" unpack "$dist" "$version" "$work/lib"
read -r archive library <<EOF
$(sh "$here/../scripts/forms.sh" form=linux archive library)
EOF
linux_lib=$work/lib/$archive/$library

rows=$out/bindings.txt
: > "$rows"
bench() {  # bench NAME COMMAND...: its rows, kept
  echo "$1" >&2
  shift
  "$@" | tee -a "$rows"
}

for language in $languages; do
  case $language in
    python)
      install python
      bench python "$work/python/venv/bin/python" "$here/bindings_python.py" \
        "$(find "$work/python/venv" -name libgetsize.so.1)" "$file" "$pattern" ;;
    node)
      install node
      (cd "$work/node" && NODE_PATH=$work/node/node_modules bench node node \
         "$here/bindings_node.js" \
         "$work/node/node_modules/getsize/lib/linux-x64/libgetsize.so.1" "$file" "$pattern") ;;
    java)
      install java
      jvm() { sh "$here/../scripts/toolchain.sh" jvm "$@"; }
      cp "$here/bindings_java.java" "$work/java/BindingsJava.java"
      classes=/usr/share/java/jna.jar:$dist/getsize-$version.jar:$work/java
      jvm javac -encoding UTF-8 -cp "$classes" -d "$work/java" "$work/java/BindingsJava.java"
      bench java jvm java -cp "$classes" BindingsJava "$linux_lib" "$file" "$pattern" ;;
    dotnet)
      install dotnet
      mcs -nologo -optimize -r:"$work/dotnet/Getsize.Net.dll" \
        -out:"$work/dotnet/bindings.exe" "$here/bindings_dotnet.cs"
      # As the tests run Mono: the library from the package's folder for
      # this machine, found by both names (one file, so one copy in memory).
      native=$work/dotnet/package/runtimes/linux-x64/native
      [ -e "$native/libgetsize.so.1" ] || ln -s libgetsize.so "$native/libgetsize.so.1"
      LD_LIBRARY_PATH=$native bench dotnet mono "$work/dotnet/bindings.exe" "$file" "$pattern" ;;
    go)
      install go
      mkdir "$work/go/host/bindings"
      cp "$here/bindings_go/main.go" "$work/go/host/bindings/"
      (cd "$work/go/host" && CGO_ENABLED=1 sh "$here/../scripts/toolchain.sh" go "$work/go" \
         go build -o bindings_go ./bindings)
      bench go "$work/go/host/bindings_go" "$file" "$pattern" ;;
    rust)
      install rust_bundled
      cp "$here/bindings_rust/main.rs" "$work/rust_bundled/rust_host/src/bin/bindings.rs"
      (cd "$work/rust_bundled/rust_host" &&
         sh "$here/../scripts/toolchain.sh" cargo "$work/rust_bundled/cargo" \
           cargo build -q --release --bin bindings)
      bench rust "$work/rust_bundled/rust_host/target/release/bindings" "$file" "$pattern" ;;
    ruby)
      install ruby
      GEM_HOME=$work/ruby/gems bench ruby ruby "$here/bindings_ruby.rb" \
        "$(find "$work/ruby/gems" -name libgetsize.so.1)" "$file" "$pattern" ;;
    *) echo "bindings.sh: no language $language" >&2; exit 2 ;;
  esac
done

python3 "$here/report.py" bindings "$rows"
# The chart is of every language's run only.
[ $# -eq 0 ] || exit 0
python=python3
"$python" -c 'import matplotlib' 2>/dev/null || python=/usr/bin/python3
"$python" "$here/chart.py" bindings "$here/../docs/bindings.svg" "$rows"
echo "chart: docs/bindings.svg" >&2
