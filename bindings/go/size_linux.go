package getsize

/*
#include <stdlib.h>
#include <getsize.h>
*/
import "C"

import (
	"syscall"
	"unsafe"
)

func size(path string) (uint32, error) {
	p := C.CString(path)
	defer C.free(unsafe.Pointer(p))
	// cgo clears errno before the call and reports it after.
	v, err := C.GetSize(p)
	if v == -1 {
		if errno, ok := err.(syscall.Errno); ok && errno != 0 {
			return 0, errno
		}
		return 0, ErrNotFound
	}
	// err may be set after a success too (a dangling link): it means nothing.
	return uint32(v), nil
}
