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
#   toolchain.sh rustc COMMAND...   rustc (by any path), none of make's
#                                   jobserver, whose descriptors a build
#                                   step does not pass on
#   toolchain.sh jvm [RUNNER...] TOOL ARGS...
#                                   java, javac or jar (by any path), which
#                                   without UsePerfData leave
#                                   /tmp/hsperfdata_USER behind, whatever
#                                   TMPDIR says; the first word so named is
#                                   the tool, what comes before it runs it
#                                   (scripts/emulator.sh FORM)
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
  rustc)
    unset MAKEFLAGS MFLAGS
    shift
    exec "$@" ;;
  jvm)
    shift
    n=0
    for word do
      n=$((n + 1))
      case ${word##*/} in
        java) flag=-XX:-UsePerfData ;;
        javac | jar) flag=-J-XX:-UsePerfData ;;
        *) continue ;;
      esac
      # The same words, the flag after the Nth.
      i=0
      for arg do
        shift
        i=$((i + 1))
        set -- "$@" "$arg"
        [ $i -ne $n ] || set -- "$@" "$flag"
      done
      exec "$@"
    done ;;
esac
echo "usage: toolchain.sh go DIR COMMAND... | cargo DIR COMMAND... | rustc COMMAND... | jvm [RUNNER...] TOOL ARGS..." >&2
exit 2
