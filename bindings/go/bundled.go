//go:build !getsize_system

package getsize

// The library's sources beside this file, built in by the bundled_*.cpp
// files. Without exceptions or RTTI they need no C++ runtime, so none is
// linked: --as-needed (Debian's gcc's default, not every system's) drops
// the libstdc++ that g++ links, and on Windows libgcc is linked in, not
// taken from MinGW's DLL. GetSize is a hidden symbol of the program (no
// dllimport), and the Linux search keeps the shipped libraries' stack
// protector and fortification, and their 64-bit file offsets, without
// which a 32-bit processor's C library cannot give sizes of 2 GiB and more
// (on a 64-bit one they change nothing). Compiled against the C library
// the program is linked with, the search calls it plainly, so that a
// static program (-extldflags -static) links too.

/*
#cgo CPPFLAGS: -DGETSIZE_API=
#cgo CXXFLAGS: -std=c++17 -fno-exceptions -fno-rtti -fvisibility=hidden
#cgo linux CPPFLAGS: -D_FORTIFY_SOURCE=2
#cgo linux CXXFLAGS: -fstack-protector-strong
#cgo linux CPPFLAGS: -D_FILE_OFFSET_BITS=64
#cgo linux LDFLAGS: -Wl,--as-needed
#cgo windows LDFLAGS: -static-libgcc
*/
import "C"
