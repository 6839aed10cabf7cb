package getsize

/*
#include <getsize.h>
*/
import "C"

import (
	"syscall"
	"unsafe"
)

func size(path string) (uint32, error) {
	// The bytes and their NUL in Go's memory, which holds no Go pointer
	// and so may go to C as it is: no C.CString, whose malloc and free are
	// two more calls into C.
	p := make([]byte, len(path)+1)
	copy(p, path)
	// cgo clears errno before the call and reports it after.
	v, err := C.GetSize((*C.char)(unsafe.Pointer(&p[0])))
	if v == -1 {
		if errno, ok := err.(syscall.Errno); ok && errno != 0 {
			return 0, errno
		}
		return 0, ErrNotFound
	}
	// err may be set after a success too (a dangling link): it means nothing.
	return uint32(v), nil
}
