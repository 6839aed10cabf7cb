#!/usr/bin/env bash
# Builds every form in Release from the last commit and fills dist/ with the
# archives, the Debian packages, each language's package (bindings/) and
# SHA256SUMS. Two runs give the same bytes
# wherever and whenever they run: every time stamp is the commit's, archive
# members are sorted with fixed owners and modes, and no build path reaches
# a binary.   release.sh [OUT_DIR]   (default: dist/)
# With GETSIZE_DEB_LOGS=DIR set, the Debian builds' logs are kept there
# (deb-ARCH.log), for the build-log checks.
set -euo pipefail
# OUT_DIR is the caller's, taken before leaving their folder.
out=$(realpath -m "${1:-$(dirname "$0")/../dist}")
cd "$(dirname "$0")/.."
scripts/setup.sh

version=$(sed -n 's/^project(getsize VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
export SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export TZ=UTC LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src=$work/getsize
mkdir "$src"
git archive HEAD | tar -xf - -C "$src"

rm -rf "$out"
mkdir -p "$out"
pack() {  # pack FORM ARCHIVE zip|tar.gz
  local preset=$1
  # The compilers' own flags stay; only the build path is mapped away.
  (cd "$src" && export CFLAGS="-ffile-prefix-map=$src=." CXXFLAGS="-ffile-prefix-map=$src=." &&
     cmake --preset "$preset" -DGETSIZE_TESTS=OFF >/dev/null &&
     cmake --build --preset "$preset" -j "$(nproc)" >/dev/null)
  bash scripts/archive.sh "$src/build/$preset" "$out" "getsize-$version-$2" "$3"
}
while read -r form archive kind; do
  pack "$form" "$archive" "$kind" </dev/null
done < <(sh scripts/forms.sh form archive kind)

# The Debian packages for each glibc form's Debian architecture, this
# machine's natively and the others cross-compiled, built by debhelper from
# copies of their own, with the flags of dpkg-buildflags alone: they map the
# build path themselves. A C library of another architecture that is not
# installed here (scripts/setup.sh installs those it can) is unpacked, with
# its symbols, for dpkg-shlibdeps.
for arch in $(sh scripts/forms.sh libc=glibc debian); do
  [ "$arch" != - ] || continue
  deb=$work/deb-$arch
  mkdir "$deb"
  cp -a "$src" "$deb/getsize"
  rm -rf "$deb/getsize/build"
  libc_root=
  if ! dpkg-query -W -f='${Status}' "libc6:$arch" 2>/dev/null | grep -q 'ok installed'; then
    libc_root=$deb/libc6
    bash scripts/install-packages.sh --unpack-raw "$libc_root" "libc6:$arch"
  fi
  (cd "$deb/getsize" &&
     GETSIZE_LIBC_ROOT=$libc_root DEB_BUILD_OPTIONS=noddebs \
       dpkg-buildpackage -a"$arch" -b -us -uc >"$deb/build.log" 2>&1) ||
    { cat "$deb/build.log" >&2; exit 1; }
  [ -z "${GETSIZE_DEB_LOGS:-}" ] ||
    cp "$deb/build.log" "$GETSIZE_DEB_LOGS/deb-$arch.log"
  cp "$deb"/libgetsize*.deb "$out/"
done
ls "$out" | grep '\.deb$'

# Each language's package, holding the libraries of the archives above.
bash "$src/bindings/build.sh" "$out" "$version"

(cd "$out" && sha256sum -- * > "$work/SHA256SUMS" && mv "$work/SHA256SUMS" .)
# The hint runs as printed, whatever the folder's name holds.
quoted="'$(printf '%s' "$out" | sed "s/'/'\\\\''/g")'"
echo "$out: $(ls "$out" | wc -l) files; check with: cd $quoted && sha256sum -c SHA256SUMS"
