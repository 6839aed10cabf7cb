#!/bin/sh
# The forms (forms.txt), read by the names of its columns.
#   forms.sh [COLUMN=VALUE...] COLUMN...
# prints the COLUMNs asked, in that order, a line for each form whose
# columns hold the VALUEs given, in the list's order.
set -eu
awk -v asked="$*" '
  BEGIN { n = split(asked, words, " ") }
  /^#/ || NF == 0 { next }
  !header++ {
    for (i = 1; i <= NF; i++) column[$i] = i
    for (j = 1; j <= n; j++) {
      name = words[j]
      if ((k = index(name, "=")) > 0) {
        name = substr(name, 1, k - 1)
        want[name] = substr(words[j], k + 1)
      } else {
        shown[++m] = name
      }
      if (!(name in column)) {
        print "forms.sh: forms.txt has no column " name > "/dev/stderr"
        failed = 1
        exit 2
      }
    }
    next
  }
  {
    for (name in want) if ($column[name] != want[name]) next
    line = ""
    for (j = 1; j <= m; j++) line = line (j > 1 ? " " : "") $column[shown[j]]
    print line
  }
  END { if (failed) exit 2 }
' "$(dirname "$0")/../forms.txt"
