// The hosts page's use of the Go module, as printed there: go_use
package main

import (
	"errors"
	"fmt"
	"io/fs"

	"getsize"
)

func main() {
	size, err := getsize.Size("data.bin") // uint32; getsize.AtLeast4GiBLess2
	switch {
	case errors.Is(err, fs.ErrNotExist):
		fmt.Println("not found:", err)
	case err != nil: // a syscall.Errno: why
		fmt.Println("failed:", err)
	default:
		fmt.Println(size, "bytes")
	}
}
