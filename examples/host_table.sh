#!/bin/sh
# The files every language's host is asked about: host_table.sh DIR.
# xyz.txt is what a host finds for 日本語.txt if its conversion turns the
# name into ???.txt, a pattern; the large files are sparse.
set -eu
mkdir -p "$1"
cd "$1"
head -c 101 /dev/zero >plain.txt
head -c 202 /dev/zero >日本語.txt
head -c 303 /dev/zero >xyz.txt
head -c 404 /dev/zero >café.txt
truncate -s 2147483648 two_gib
truncate -s 4294967293 four_gib_less_three
truncate -s 4294967294 four_gib_less_two
truncate -s 5G five_gib
