#!/usr/bin/env bash
# The wheels, one per platform tag, by Debian's python3-build with no
# network: each holds the one library of its platform.
#   build.sh LIBS DIST VERSION WORK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
libs=$1 dist=$2 version=$3 work=$4
# Debian's own interpreter, which python3-build and setuptools are for.
python=/usr/bin/python3
bash "$here/../libraries.sh" place "$libs" python "$work/{}/getsize"
while read -r tag; do
  [ "$tag" != - ] || continue
  tree=$work/$tag
  cp -r "$here/pyproject.toml" "$here/setup.py" "$here/README.md" \
    "$here/../../LICENSE" "$here/getsize" "$tree/"
  echo "$version" > "$tree/VERSION"
  chmod -R u+rwX,go=rX "$tree"
  # setuptools takes the modes, the wheel's zip the epoch's time.
  (cd "$tree" && $python -m build --wheel --no-isolation --outdir "$work/out" \
     -C--build-option=--plat-name="$tag" >"$work/$tag.log" 2>&1) ||
    { cat "$work/$tag.log" >&2; exit 1; }
done < <(sh "$here/../../scripts/forms.sh" python)
for wheel in "$work"/out/*.whl; do
  cp "$wheel" "$dist/"
  basename "$wheel"
done
