#!/bin/sh
# Runs a language's tool as every build and test here runs it.
#   toolchain.sh go DIR COMMAND...  Go offline, with this machine's toolchain
#                                   alone, its caches in DIR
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
  jvm)
    tool=$2
    shift 2
    case ${tool##*/} in
      java) exec "$tool" -XX:-UsePerfData "$@" ;;
      *) exec "$tool" -J-XX:-UsePerfData "$@" ;;
    esac ;;
esac
echo "usage: toolchain.sh go DIR COMMAND... | jvm TOOL ARGS..." >&2
exit 2
