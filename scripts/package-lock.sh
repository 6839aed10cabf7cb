#!/bin/sh
# Runs a command holding this machine's lock on the system packages that
# the tests install and purge, so that two runs at once, of any users, take
# turns rather than take each other's packages away.
#   package-lock.sh COMMAND [ARGS...]    (within it, at once)
set -eu
[ -z "${GETSIZE_PACKAGE_LOCK:-}" ] || exec "$@"
for dir in /run/lock /var/lock /tmp; do
  [ -d "$dir" ] && break
done
lock=$dir/getsize-packages.lock
# Readable by all whoever makes it, and opened for reading only, without
# O_CREAT, so that no other user's umask or sticky folder rules bar it.
(umask 022 && : >>"$lock") 2>/dev/null || true
exec 9<"$lock"
if ! flock -n 9; then
  echo "package-lock.sh: waiting for another run's package step ($lock)" >&2
  flock 9
fi
GETSIZE_PACKAGE_LOCK=held
export GETSIZE_PACKAGE_LOCK
# The command holds no copy of the lock, so none outlives it in a process
# it leaves behind.
"$@" 9<&-
