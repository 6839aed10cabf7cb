//go:build windows

// go_windows_host: GetSize from Go on Windows through package syscall,
// without cgo. Paths go in the ANSI code page, refused where it cannot
// spell them.
//
//	go_windows_host PATH...
//
// Built with go_host_report.go, the loop it shares with go_cgo_host.
package main

import (
	"errors"
	"os"
	"syscall"
	"unsafe"
)

var (
	getSizeProc = syscall.NewLazyDLL("getsize.dll").NewProc("GetSize")

	kernel32            = syscall.NewLazyDLL("kernel32.dll")
	getACP              = kernel32.NewProc("GetACP")
	wideCharToMultiByte = kernel32.NewProc("WideCharToMultiByte")
)

const (
	cpACP            = 0
	cpUTF8           = 65001
	wcNoBestFitChars = 0x400
)

var errNotInCodePage = errors.New("not in the ANSI code page")

// ansiPath gives path's bytes in the ANSI code page, NUL-terminated. A
// character the code page lacks would come out as '?' (or a look-alike),
// which GetSize would read as a wildcard or another name: refuse it.
func ansiPath(path string) ([]byte, error) {
	wide, err := syscall.UTF16FromString(path) // fails on a NUL inside
	if err != nil {
		return nil, err
	}
	if acp, _, _ := getACP.Call(); acp == cpUTF8 {
		return append([]byte(path), 0), nil // Go strings are UTF-8
	}
	ansi := make([]byte, 4*len(wide))
	var usedDefault int32
	n, _, _ := wideCharToMultiByte.Call(cpACP, wcNoBestFitChars,
		uintptr(unsafe.Pointer(&wide[0])), uintptr(len(wide)),
		uintptr(unsafe.Pointer(&ansi[0])), uintptr(len(ansi)),
		0, uintptr(unsafe.Pointer(&usedDefault)))
	if n == 0 || usedDefault != 0 {
		return nil, errNotInCodePage
	}
	return ansi[:n], nil // len(wide) counted the NUL
}

// getSize gives the size read as unsigned, or found == false and the
// last error.
func getSize(path []byte) (size uint32, found bool, lastError syscall.Errno) {
	r1, _, err := getSizeProc.Call(uintptr(unsafe.Pointer(&path[0])))
	v := int32(r1) // the result is 32 bits wide; the rest of r1 is not it
	if v == -1 {
		lastError, _ = err.(syscall.Errno)
		return 0, false, lastError
	}
	return uint32(v), true, 0
}

func main() {
	report(os.Args[1:], func(path string) answer {
		ansi, err := ansiPath(path)
		if err != nil {
			return answer{refused: err}
		}
		size, found, lastError := getSize(ansi)
		return answer{size: size, found: found, reason: lastError}
	})
}
