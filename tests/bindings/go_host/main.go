// The host table through the Go module: go_host PATH...
package main

import (
	"errors"
	"fmt"
	"os"
	"syscall"

	"getsize"
)

func main() {
	for _, path := range os.Args[1:] {
		size, err := getsize.Size(path)
		var errno syscall.Errno
		switch {
		case errors.As(err, &errno):
			fmt.Printf("%s: not found (error %d)\n", path, int(errno))
		case errors.Is(err, getsize.ErrNotInCodePage):
			fmt.Printf("%s: not in the ANSI code page\n", path)
		case err != nil:
			fmt.Printf("%s: %v\n", path, err)
		case size == getsize.AtLeast4GiBLess2:
			fmt.Printf("%s: 4 GiB - 2 bytes or more\n", path)
		default:
			fmt.Printf("%s: %d bytes\n", path, size)
		}
	}
}
