//go:build getsize_system

package getsize

// The installed library, as pkg-config's getsize names it (the -dev
// package, or PKG_CONFIG_PATH), found at run time as any program finds
// libgetsize.so.1.

// #cgo pkg-config: getsize
import "C"
