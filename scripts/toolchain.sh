#!/bin/sh
# Runs a language's tool as every build and test here runs it.
#   toolchain.sh go DIR COMMAND...  Go offline, with this machine's toolchain
#                                   alone, its caches in DIR
#   toolchain.sh cargo DIR COMMAND...
#                                   cargo (by any path) with a home of its
#                                   own in DIR, whose crates.io is Debian's
#                                   packaged crates (the crate's bundled
#                                   feature's cc), offline, and none of
#                                   make's jobserver
#   toolchain.sh jvm TOOL ARGS...   java, javac or jar (by any path), which
#                                   without UsePerfData leave
#                                   /tmp/hsperfdata_USER behind, whatever
#                                   TMPDIR says
set -eu
case ${1:-} in
  go)
    GOCACHE=$2/go-cache GOPATH=$2/go-path GOTOOLCHAIN=local GOPROXY=off GOFLAGS=
    export GOCACHE GOPATH GOTOOLCHAIN GOPROXY GOFLAGS
    shift 2
    exec "$@" ;;
  cargo)
    mkdir -p "$2"
    # The hosts page's .cargo/config.toml.
    cat > "$2/config.toml" <<'EOF'
[source.crates-io]
replace-with = "debian"

[source.debian]
directory = "/usr/share/cargo/registry"

[net]
offline = true
EOF
    CARGO_HOME=$2
    export CARGO_HOME
    unset MAKEFLAGS MFLAGS
    shift 2
    exec "$@" ;;
  jvm)
    tool=$2
    shift 2
    case ${tool##*/} in
      java) exec "$tool" -XX:-UsePerfData "$@" ;;
      *) exec "$tool" -J-XX:-UsePerfData "$@" ;;
    esac ;;
esac
echo "usage: toolchain.sh go DIR COMMAND... | cargo DIR COMMAND... | jvm TOOL ARGS..." >&2
exit 2
