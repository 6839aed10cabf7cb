#!/usr/bin/env bash
# The NuGet package: the assembly, built by Mono's mcs, and each library in
# runtimes/RID/native/ under the name DllImport("getsize") finds; for .NET
# Framework projects, which read no runtimes/, Getsize.targets. The
# assembly is Getsize.Net.dll: beside getsize.dll on Windows, Getsize.dll
# would be the same file.
#   build.sh LIBS DIST VERSION WORK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
libs=$1 dist=$2 version=$3 work=$4
tree=$work/nupkg
mkdir -p "$tree/lib/netstandard2.0" "$tree/_rels"
cp "$here/[Content_Types].xml" "$tree/"
cp "$here/_rels/.rels" "$tree/_rels/"
# build/ for packages.config, buildTransitive/ for the projects above a
# PackageReference one.
mkdir -p "$tree/build" "$tree/buildTransitive"
cp "$here/Getsize.targets" "$tree/build/"
cp "$here/Getsize.targets" "$tree/buildTransitive/"
cp "$here/../../LICENSE" "$tree/LICENSE.txt"
sed "s/@VERSION@/$version/" "$here/Getsize.nuspec" > "$tree/Getsize.nuspec"
sed "s/@VERSION@/$version/" "$here/GetSize.cs" > "$work/GetSize.cs"
(cd "$work" && mcs -nologo -target:library -optimize+ -debug- \
   -out:"$tree/lib/netstandard2.0/Getsize.Net.dll" GetSize.cs)
python3 "$here/fixed_mvid.py" "$tree/lib/netstandard2.0/Getsize.Net.dll"
bash "$here/../libraries.sh" place "$libs" dotnet "$tree/runtimes/{}/native" loader
bash "$here/../../scripts/pack.sh" zip "$dist/Getsize.$version.nupkg" "$tree"
echo "Getsize.$version.nupkg"
