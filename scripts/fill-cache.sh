# shellcheck shell=bash
# fill_cache FOLDER STAMP COMMAND [ARGS...]   (sourced by a cache script)
# Makes a cache folder once: nothing when FOLDER/.complete holds STAMP;
# else one run, while any other waits, runs COMMAND ARGS... NEW to fill a
# new folder NEW, made beside FOLDER and then moved there whole, so that
# no run sees a part of it.
fill_cache() {
  local folder=$1 stamp=$2
  shift 2
  cache_complete "$folder" "$stamp" && return 0
  mkdir -p "$(dirname "$folder")"
  exec 8>>"$folder.lock"
  flock 8
  if ! cache_complete "$folder" "$stamp"; then
    rm -rf "$folder".new.*
    fill_cache_new=$(mktemp -d "$folder.new.XXXXXX")
    trap fill_cache_clean EXIT
    "$@" "$fill_cache_new"
    printf '%s' "$stamp" > "$fill_cache_new/.complete"
    rm -rf "$folder"
    mv "$fill_cache_new" "$folder"
    trap - EXIT
  fi
  exec 8>&-
}

cache_complete() {  # cache_complete FOLDER STAMP
  [ -f "$1/.complete" ] && [ "$(cat "$1/.complete")" = "$2" ]
}

# What a command ran as root left behind (debootstrap's) needs root to go.
fill_cache_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
fill_cache_clean() {
  rm -rf "$fill_cache_new" 2>/dev/null ||
    sh "$fill_cache_here/as-root.sh" rm -rf "$fill_cache_new"
}
