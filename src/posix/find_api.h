// The few Win32 find API names that the size query uses, served on POSIX
// by the project's own directory search (find_first_file.cpp).
#pragma once

#include <stdint.h>

using DWORD = uint32_t;
using BOOL = int;
using HANDLE = intptr_t;

constexpr HANDLE INVALID_HANDLE_VALUE = -1;

// Only what the size query reads.
struct WIN32_FIND_DATAA {
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
};

HANDLE FindFirstFileA(const char *name, WIN32_FIND_DATAA *found);
BOOL FindClose(HANDLE search);
