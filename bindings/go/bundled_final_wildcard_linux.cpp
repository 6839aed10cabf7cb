//go:build !getsize_system

// The library's own final-component pattern test, copied in as _final_wildcard.cpp, a name the go tool
// does not build by itself: here it is built unless getsize_system is set.
#include "_final_wildcard.cpp"
