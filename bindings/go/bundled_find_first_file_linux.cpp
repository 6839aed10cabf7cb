//go:build !getsize_system

// The library's own Linux directory search, copied in as _find_first_file.cpp, a name the go tool
// does not build by itself: here it is built unless getsize_system is set.
#include "_find_first_file.cpp"
