#!/bin/sh
# A test that finds it cannot run here says why and ends so:
#   skip.sh REASON...
# The reason is what the test command's closing table prints; exit code 77
# is what may_skip() of skipped_test.cmake tells CTest is a skip.
echo "skipped: $*"
exit 77
