//go:build getsize_system

package getsize

// The installed library, linked by name and found at build time as the C
// compiler finds it: the -dev package's libgetsize.so, or the folder that
// LIBRARY_PATH names (pkg-config's libdir for an install of one's own).
// Not through #cgo pkg-config: the go tool splits pkg-config --libs at
// every space, so a folder whose name holds one could never be linked.
// At run time it is found as any program finds libgetsize.so.1.

// #cgo LDFLAGS: -lgetsize
import "C"
