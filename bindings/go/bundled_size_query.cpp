//go:build !getsize_system && (linux || windows)

// The library's own size query, copied in as _size_query.cpp, a name the go tool
// does not build by itself: here it is built unless getsize_system is set.
#include "_size_query.cpp"
