#!/bin/sh
# The NuGet package in a .NET Framework project that takes it as
# packages.config does (FrameworkUse.csproj), built by Mono's xbuild for
# each platform: its output holds that platform's getsize.dll, byte for
# byte, and no two names that Windows would take for one file.
#   framework_targets.sh NUPKG
set -eu
nupkg=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$nupkg" -d "$work/package"
cp "$here/FrameworkUse.csproj" "$here/PackageUse.cs" "$work/"
# Mono's own assemblies stand in for the reference assemblies that
# Debian leaves out of xbuild.
frameworks=$work/frameworks/.NETFramework/v4.5/RedistList
mkdir -p "$frameworks"
printf '<FileList Name=".NET Framework 4.5" TargetFrameworkDirectory="%s"/>\n' \
  /usr/lib/mono/4.5 > "$frameworks/FrameworkList.xml"
status=0
# PackageReference's projects take buildTransitive/'s, the same file.
cmp "$work/package/build/Getsize.targets" "$work/package/buildTransitive/Getsize.targets" ||
  { echo "FAIL: buildTransitive/Getsize.targets is not build/'s"; status=1; }
# Platform, and the runtime folder whose DLL it must get (AnyCPU runs as
# x64 where 32 bits are not preferred).
for row in x86:win-x86 x64:win-x64 AnyCPU:win-x64; do
  platform=${row%%:*} rid=${row#*:}
  (cd "$work" && xbuild /nologo /verbosity:quiet /p:Platform="$platform" \
     /p:Package="$work/package" /p:TargetFrameworkRootPath="$work/frameworks/" \
     FrameworkUse.csproj) > "$work/$platform.log" 2>&1 ||
    { cat "$work/$platform.log"; echo "FAIL: $platform: xbuild failed"; status=1; continue; }
  out=$work/bin/$platform
  clash=$(ls "$out" | tr '[:upper:]' '[:lower:]' | sort | uniq -d)
  if [ -n "$clash" ]; then
    echo "FAIL: $platform: $clash twice, as Windows reads names"
    status=1
  elif cmp -s "$out/getsize.dll" "$work/package/runtimes/$rid/native/getsize.dll"; then
    echo "ok: $platform: $rid's getsize.dll"
  else
    echo "FAIL: $platform: not $rid's getsize.dll beside the program"
    status=1
  fi
done
exit $status
