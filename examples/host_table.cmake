# The one table that every host is asked, the example hosts and the
# language packages' alike: the paths (made by host_table.sh) and, by
# host_table_answers(VAR JAPANESE), the answers a host must print, where
# JAPANESE is what it gives for 日本語.txt: its size, or its refusal under
# code page 1252. The largest exact size and the two that read as -2 are
# the edges of the 32-bit result that every host must tell apart.
set(table_paths plain.txt no-such-file "pl*.t?t" café.txt 日本語.txt two_gib
  four_gib_less_three four_gib_less_two five_gib)
function(host_table_answers var japanese)
  string(JOIN "\r?\n" answers
    "plain.txt: 101 bytes"
    "no-such-file: not found \\(error 2\\)"
    "pl\\*\\.t\\?t: 101 bytes"
    "café\\.txt: 404 bytes"
    "日本語\\.txt: ${japanese}"
    "two_gib: 2147483648 bytes"
    "four_gib_less_three: 4294967293 bytes"
    "four_gib_less_two: 4 GiB - 2 bytes or more"
    "five_gib: 4 GiB - 2 bytes or more")
  set(${var} "${answers}" PARENT_SCOPE)
endfunction()
