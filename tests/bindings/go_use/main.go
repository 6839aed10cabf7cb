// The hosts page's use of the Go module, as printed there: go_use
package main

import (
	"fmt"

	"getsize"
)

func main() {
	size, err := getsize.Size("data.bin") // uint32; getsize.AtLeast4GiBLess2
	if err != nil {                       // a syscall.Errno, or ErrNotFound
		fmt.Println("not found:", err)
	} else {
		fmt.Println(size, "bytes")
	}
}
