// Package getsize gives a file's size through the platform's directory
// search. The library is built in from its own C++ sources, which the
// module carries: no installed library, pkg-config or library path is
// needed to build or run a program. With the build tag getsize_system it
// links the installed library instead (Linux): the -dev package's, or the
// one in the folder LIBRARY_PATH names.
package getsize

import (
	"errors"
	"fmt"
	"io/fs"
	"strings"
)

// AtLeast4GiBLess2 is the size given for an entry of 4 GiB - 2 bytes or
// more.
const AtLeast4GiBLess2 = 0xFFFFFFFE

// ErrNotFound is the error where nothing was found and the platform's
// error gives no reason (an older installed library leaves errno as it
// was after a pattern that matched nothing). errors.Is(ErrNotFound,
// fs.ErrNotExist) holds, as it does for ENOENT.
var ErrNotFound = fmt.Errorf("getsize: not found: %w", fs.ErrNotExist)

// ErrNotInCodePage is the error for a path that the ANSI code page cannot
// spell (Windows): its '?' or look-alike would name another entry.
var ErrNotInCodePage = errors.New("getsize: path not in the ANSI code page")

// ErrNUL is the error for a path holding a NUL, which would end it early
// in the library's C string. errors.Is(ErrNUL, fs.ErrInvalid) holds, as it
// does for os.Stat's EINVAL on such a path.
var ErrNUL = fmt.Errorf("getsize: path holds a NUL: %w", fs.ErrInvalid)

// Size gives the size of the first entry that path names, read unsigned,
// or, where there is none, the platform's error (a syscall.Errno: errno
// on Linux, GetLastError() on Windows) or ErrNotFound; errors.Is(err,
// fs.ErrNotExist) where nothing was found; ErrNUL for a path holding a
// NUL. On Linux a Go string holds the file system's own bytes, passed as
// they are; on Windows the path goes in the ANSI code page.
func Size(path string) (uint32, error) {
	if strings.IndexByte(path, 0) >= 0 {
		return 0, ErrNUL
	}
	return size(path)
}
