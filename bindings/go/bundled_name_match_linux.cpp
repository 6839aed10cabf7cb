//go:build !getsize_system

// The library's own pattern matcher, copied in as _name_match.cpp, a name the go tool
// does not build by itself: here it is built unless getsize_system is set.
#include "_name_match.cpp"
