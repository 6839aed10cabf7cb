#!/bin/sh
# Renders a manual page as man does, with every groff warning on, and fails
# on any warning.   check_man.sh PAGE
set -eu
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$1" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  printf '%s\n' "$warnings" >&2
  echo "FAIL: $1 renders with warnings" >&2
  exit 1
fi
echo "$(basename "$1"): no warnings"
