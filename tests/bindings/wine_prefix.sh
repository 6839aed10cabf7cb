#!/bin/sh
# The Wine prefix and server for the Windows node.exe, as the Windows
# suites have them (scripts/wine.sh), reporting Windows 10: node refuses
# to start on Wine's default, older version.   wine_prefix.sh start|stop DIR
set -eu
scripts=$(dirname "$0")/../../scripts
bash "$scripts/wine.sh" "$1" "$2"
[ "$1" = start ] || exit 0
bash "$scripts/emulator.sh" wine "$2" reg add 'HKCU\Software\Wine' /v Version /d win10 /f </dev/null >/dev/null 2>&1
