#!/usr/bin/env bash
# Mounts the lying file system for one CTest run, and takes it down again.
#   fixture.sh start STATE SERVER   mounts it on STATE/mnt; exit code 77,
#                                   and STATE/skip says why, where this
#                                   machine gives no FUSE
#   fixture.sh stop STATE
# The server runs in the foreground of a process of its own and ends with
# its mount: when unmounted here, when killed (auto_unmount), or when the
# CTest that started it ends without the clean-up. A mount left by an
# earlier run is taken down before a new one.
set -u
command=$1 state=$2
mnt=$state/mnt

unmount() {
  [ -d "$mnt" ] || return 0
  fusermount3 -u -z "$mnt" 2>/dev/null
  rmdir "$mnt" || { echo "cannot take down $mnt" >&2; return 1; }
}

# The tables' host, which needs the mount, says the same from STATE/skip.
skip() {
  mkdir -p "$state"
  sh "$(dirname "$0")/../../../cmake/skip.sh" "$@" >"$state/skip"
  cat "$state/skip"
  exit 77
}

case $command in
start)
  server=$3
  unmount || exit 1
  rm -f "$state/skip" "$state/ready"
  command -v fusermount3 >/dev/null ||
    skip "fusermount3 is not installed (fuse3, scripts/setup.sh)"
  # Opened where it is missing, a writable /dev would gain a plain file.
  [ -c /dev/fuse ] || skip "/dev/fuse is not a character device here"
  if ! error=$( { exec 3<>/dev/fuse; } 2>&1); then
    skip "/dev/fuse cannot be opened: ${error##*: }"
  fi
  mkdir -p "$mnt" && mkfifo "$state/ready" || exit 1
  # The server says "ready" once the kernel has connected; if it ends
  # first, the read meets the end of the pipe instead.
  "$server" "$mnt" "$PPID" 3>"$state/ready" >"$state/log" 2>&1 </dev/null &
  read -r line <"$state/ready"
  rm -f "$state/ready"
  if [ "$line" != ready ]; then
    echo "the lying file system did not come up:"
    cat "$state/log"
    unmount
    exit 1
  fi
  echo "mounted on $mnt"
  ;;
stop)
  unmount || exit 1
  rm -f "$state/skip" "$state/log"
  ;;
*)
  echo "usage: fixture.sh start STATE SERVER | stop STATE" >&2
  exit 2
  ;;
esac
