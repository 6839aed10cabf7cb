// The search on Windows: FindFirstFileA's first entry, its handle closed
// at once, the path passed on untouched.
#define WIN32_LEAN_AND_MEAN
#include "find_entry.h"

#include <windows.h>

namespace {

// What SetLastError does, without importing it: the DLL imports the search
// and nothing else. The thread's last error sits at a fixed place of its
// environment block, the same on every Windows since NT.
void set_last_error(DWORD error) {
  constexpr unsigned kLastError = sizeof(void *) == 4 ? 0x34 : 0x68;
  char *teb = reinterpret_cast<char *>(NtCurrentTeb());
  *reinterpret_cast<DWORD *>(teb + kLastError) = error;
}

}  // namespace

bool getsize::find_entry(const char *path, uint64_t *size) {
  if (path == nullptr) {
    set_last_error(ERROR_INVALID_PARAMETER);
    return false;
  }
  WIN32_FIND_DATAA found = {};
  const HANDLE search = FindFirstFileA(path, &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  *size = static_cast<uint64_t>(found.nFileSizeHigh) << 32 | found.nFileSizeLow;
  return true;
}
