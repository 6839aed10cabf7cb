// Host functions for Windows: LoadLibraryA, the fresh-handle probe and
// sparse files.
#define WIN32_LEAN_AND_MEAN
#include "host.h"

#include <windows.h>
#include <winioctl.h>

#include <stdexcept>

namespace host {

// Found beside the test program, as a host would ship it.
void *load() { return LoadLibraryA(GETSIZE_LIBRARY); }

GetSizeFn find(void *library, const char *name) {
  return reinterpret_cast<GetSizeFn>(reinterpret_cast<void *>(
      GetProcAddress(static_cast<HMODULE>(library), name)));
}

bool unload(void *library) {
  return FreeLibrary(static_cast<HMODULE>(library)) != 0;
}

bool is_loaded() { return GetModuleHandleA(GETSIZE_LIBRARY) != nullptr; }

// Handle values are reused lowest first, so a leaked handle shows as a
// higher value for the next one.
long open_resources() {
  HANDLE probe = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!probe) throw std::runtime_error("CreateEventA failed");
  CloseHandle(probe);
  return static_cast<long>(reinterpret_cast<intptr_t>(probe));
}

long mapped_regions() {
  long regions = 0;
  MEMORY_BASIC_INFORMATION info;
  for (const char *at = nullptr;
       VirtualQuery(at, &info, sizeof info) == sizeof info;
       at = static_cast<const char *>(info.BaseAddress) + info.RegionSize)
    if (info.State != MEM_FREE) ++regions;
  return regions;
}

const int kStressCalls = 1000;

int64_t platform_size(const std::string &path) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return -1;
  FindClose(search);
  return (static_cast<int64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
}

void make_file(const std::string &path, uint64_t size) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    throw std::runtime_error("cannot create " + path);
  DWORD ignored;
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored,
                  nullptr);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  const bool ok =
      SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  if (!ok) throw std::runtime_error("cannot size " + path);
}

}  // namespace host
