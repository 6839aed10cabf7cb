// Package getsize gives a file's size through the platform's directory
// search, by the installed library that pkg-config's getsize names.
package getsize

/*
#cgo pkg-config: getsize
#include <stdlib.h>
#include <getsize.h>
*/
import "C"

import (
	"errors"
	"fmt"
	"io/fs"
	"strings"
	"syscall"
	"unsafe"
)

// AtLeast4GiBLess2 is the size given for an entry of 4 GiB - 2 bytes or
// more.
const AtLeast4GiBLess2 = 0xFFFFFFFE

// ErrNotFound is the error where nothing was found and errno says
// nothing, which the library no longer leaves; errors.Is(ErrNotFound,
// fs.ErrNotExist) holds, as for ENOENT.
var ErrNotFound = fmt.Errorf("getsize: not found: %w", fs.ErrNotExist)

// Size gives the size of the first entry that path names, read unsigned,
// or, where there is none, errno (a syscall.Errno): errors.Is(err,
// fs.ErrNotExist) where nothing was found. A Go string holds the file
// system's own bytes, passed as they are.
func Size(path string) (uint32, error) {
	if strings.IndexByte(path, 0) >= 0 {
		return 0, errors.New("getsize: path holds a NUL")
	}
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
