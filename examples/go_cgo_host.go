//go:build linux && cgo

// go_cgo_host: GetSize from Go through cgo, linked at build time (Linux).
//
//	go_cgo_host PATH...
package main

/*
#cgo LDFLAGS: -lgetsize
#include <stdlib.h>
#include "getsize.h"
*/
import "C"

import (
	"fmt"
	"os"
	"syscall"
	"unsafe"
)

// getSize gives the size read as unsigned, or found == false and errno.
func getSize(path string) (size uint32, found bool, errno syscall.Errno) {
	p := C.CString(path) // a Go string holds the file system's own bytes
	defer C.free(unsafe.Pointer(p))
	v, err := C.GetSize(p)
	if v == -1 {
		errno, _ = err.(syscall.Errno) // the library sets it with every -1
		return 0, false, errno
	}
	// err may be set after a success too (a dangling link): it means nothing.
	return uint32(v), true, 0
}

func main() {
	for _, path := range os.Args[1:] {
		size, found, errno := getSize(path)
		switch {
		case !found:
			fmt.Printf("%s: not found (error %d)\n", path, errno)
		case size == 0xFFFFFFFE: // 4 GiB - 2 exactly, or larger
			fmt.Printf("%s: 4 GiB - 2 bytes or more\n", path)
		default:
			fmt.Printf("%s: %d bytes\n", path, size)
		}
	}
}
