//go:build !getsize_system

package getsize

// The library's sources beside this file, built in by the bundled_*.cpp
// files: C++ without exceptions or RTTI, so that no C++ runtime is
// linked, and GetSize an ordinary symbol of the program (no dllimport).
// The search keeps to C headers, so any C library's compiler builds it.

/*
#cgo CPPFLAGS: -DGETSIZE_API=
#cgo CXXFLAGS: -std=c++17 -fno-exceptions -fno-rtti -fvisibility=hidden
#cgo linux CXXFLAGS: -fstack-protector-strong
#cgo linux LDFLAGS: -Wl,--as-needed
#cgo windows LDFLAGS: -static-libgcc -static-libstdc++
*/
import "C"
