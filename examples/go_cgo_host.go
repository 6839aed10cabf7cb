//go:build linux && cgo

// go_cgo_host: GetSize from Go through cgo, linked at build time (Linux).
//
//	go_cgo_host PATH...
//
// Built with go_host_report.go, the loop it shares with go_windows_host.
package main

/*
#cgo LDFLAGS: -lgetsize
#include <stdlib.h>
#include "getsize.h"
*/
import "C"

import (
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
	report(os.Args[1:], func(path string) answer {
		size, found, errno := getSize(path)
		return answer{size: size, found: found, reason: errno}
	})
}
