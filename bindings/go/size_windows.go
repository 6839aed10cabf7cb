package getsize

/*
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <getsize.h>

// The last error is taken in the same C call: the Go runtime may make
// calls of its own between two of them.
static int32_t get_size(const char *path, DWORD *last_error) {
  int32_t size = GetSize(path);
  *last_error = GetLastError();
  return size;
}
*/
import "C"

import (
	"syscall"
	"unicode/utf16"
	"unsafe"
)

// ansiPath gives path's bytes in the ANSI code page, NUL-terminated. A
// character the code page lacks would come out as '?' (or a look-alike),
// which GetSize would read as a wildcard or another name: it is refused.
func ansiPath(path string) ([]byte, error) {
	if C.GetACP() == C.CP_UTF8 {
		return append([]byte(path), 0), nil // Go strings are UTF-8
	}
	wide := append(utf16.Encode([]rune(path)), 0)
	ansi := make([]byte, 4*len(wide))
	var usedDefault C.BOOL
	n := C.WideCharToMultiByte(C.CP_ACP, C.WC_NO_BEST_FIT_CHARS,
		(*C.WCHAR)(unsafe.Pointer(&wide[0])), C.int(len(wide)),
		(*C.char)(unsafe.Pointer(&ansi[0])), C.int(len(ansi)), nil, &usedDefault)
	if n == 0 || usedDefault != 0 {
		return nil, ErrNotInCodePage
	}
	return ansi[:n], nil // len(wide) counted the NUL
}

func size(path string) (uint32, error) {
	ansi, err := ansiPath(path)
	if err != nil {
		return 0, err
	}
	var lastError C.DWORD
	v := C.get_size((*C.char)(unsafe.Pointer(&ansi[0])), &lastError)
	if v == -1 {
		if lastError != 0 {
			return 0, syscall.Errno(lastError)
		}
		return 0, ErrNotFound
	}
	return uint32(v), nil
}
