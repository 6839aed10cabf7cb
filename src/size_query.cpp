// GetSize: the first entry that the directory search finds, and its size.
// Written against the Win32 find API; find_api.h supplies it per platform.
#include "find_api.h"
#include "getsize.h"

namespace {

constexpr int32_t kNotFound = -1;
// 0xFFFFFFFF would read as kNotFound, so it and every larger size share
// the next value down.
constexpr int32_t kTooLarge = -2;

int32_t size_result(DWORD high, DWORD low) {
  if (high != 0 || low == 0xFFFFFFFFu) return kTooLarge;
  return static_cast<int32_t>(low);
}

}  // namespace

extern "C" int32_t GETSIZE_CALL GetSize(const char *path) {
  if (path == nullptr) return kNotFound;
  WIN32_FIND_DATAA found = {};
  HANDLE search = FindFirstFileA(path, &found);
  if (search == INVALID_HANDLE_VALUE) return kNotFound;
  FindClose(search);
  return size_result(found.nFileSizeHigh, found.nFileSizeLow);
}
