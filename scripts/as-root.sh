#!/bin/sh
# Runs a command as root: as it is for root, through sudo for anyone else.
# Every step that changes the system goes through here.
#   as-root.sh COMMAND [ARGS...]
#   as-root.sh --can     exit status 0 when a command could be run so
set -eu
if [ "$(id -u)" -eq 0 ]; then
  [ "$1" != --can ] || exit 0
  exec "$@"
fi
if ! command -v sudo >/dev/null 2>&1; then
  [ "$1" != --can ] || exit 1
  echo "as-root.sh: $1 needs root, and there is no sudo" >&2
  exit 1
fi
# Without a password, or with one asked at a terminal.
if [ "$1" = --can ]; then
  sudo -n true 2>/dev/null || [ -t 0 ]
  exit
fi
exec sudo "$@"
