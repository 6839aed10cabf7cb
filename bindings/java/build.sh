#!/usr/bin/env bash
# The jar (the class, and each library in JNA's resource folder for its
# platform) and its pom.xml, for mvn install:install-file.
#   build.sh LIBS DIST VERSION WORK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
libs=$1 dist=$2 version=$3 work=$4
jna=/usr/share/java/jna.jar  # Debian's libjna-java
tree=$work/jar
mkdir -p "$tree/META-INF/maven/getsize/getsize"
sed "s/@VERSION@/$version/" "$here/pom.xml" > "$dist/getsize-$version.pom"
cp "$dist/getsize-$version.pom" "$tree/META-INF/maven/getsize/getsize/pom.xml"
# What Maven writes beside the pom, without its dated comment.
printf 'artifactId=getsize\ngroupId=getsize\nversion=%s\n' "$version" \
  > "$tree/META-INF/maven/getsize/getsize/pom.properties"
cp "$here/../../LICENSE" "$tree/META-INF/LICENSE"
# A name that modular code can require, and no JDK's name in it.
printf 'Manifest-Version: 1.0\nAutomatic-Module-Name: getsize\nCreated-By: getsize\n' \
  > "$work/MANIFEST.MF"
sh "$here/../../scripts/toolchain.sh" jvm javac -nowarn --release 8 -Xlint:-options -encoding UTF-8 -cp "$jna" \
  -d "$tree" "$here/src/getsize/GetSize.java"
# JNA names the library libgetsize.so on Linux.
bash "$here/../libraries.sh" place "$libs" java "$tree/{}" loader
bash "$here/../../scripts/pack.sh" jar "$dist/getsize-$version.jar" "$tree" \
  "$work/MANIFEST.MF"
echo "getsize-$version.jar getsize-$version.pom"
