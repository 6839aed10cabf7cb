// The Go hosts' one loop, built with either host's file: each path's
// answer, one a line, as the table of cases reads it.
package main

import (
	"fmt"
	"syscall"
)

// answer is one path's: its size read as unsigned, or found == false and
// the reason (errno or the last error), or refused before any call.
type answer struct {
	size    uint32
	found   bool
	reason  syscall.Errno
	refused error
}

func report(paths []string, ask func(path string) answer) {
	for _, path := range paths {
		a := ask(path)
		switch {
		case a.refused != nil:
			fmt.Printf("%s: %v\n", path, a.refused)
		case !a.found:
			fmt.Printf("%s: not found (error %d)\n", path, a.reason)
		case a.size == 0xFFFFFFFE: // 4 GiB - 2 exactly, or larger
			fmt.Printf("%s: 4 GiB - 2 bytes or more\n", path)
		default:
			fmt.Printf("%s: %d bytes\n", path, a.size)
		}
	}
}
