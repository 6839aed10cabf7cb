// Host functions for Windows: LoadLibraryA, the process's handle count,
// threads and sparse files.
#define WIN32_LEAN_AND_MEAN
#include "host.h"

#include <windows.h>
#include <winioctl.h>

#include <stdexcept>
#include <vector>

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

// The handles this process holds, counted one by one among the first 16 Ki
// handle values, where Windows and Wine alike put the lowest free slots. The
// value a fresh handle gets would only show the lowest free slot, which a
// closed thread handle below a leaked one keeps low; and the system-wide
// handle list crashes Wine's server while processes come and go.
long open_resources() {
  long count = 0;
  DWORD flags;
  for (std::uintptr_t value = 4; value < 4 * 16384; value += 4)
    count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != 0;
  return count;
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

namespace {

struct ThreadStart {
  const std::function<void(int)> *work;
  int index;
};

DWORD WINAPI thread_main(void *arg) {
  const auto *start = static_cast<const ThreadStart *>(arg);
  (*start->work)(start->index);
  return 0;
}

}  // namespace

void run_threads(int count, const std::function<void(int)> &work) {
  std::vector<ThreadStart> starts(count);
  std::vector<HANDLE> threads;
  for (int i = 0; i < count; ++i) {
    starts[i] = {&work, i};
    HANDLE thread =
        CreateThread(nullptr, 0, thread_main, &starts[i], 0, nullptr);
    if (!thread) break;
    threads.push_back(thread);
  }
  // One at a time: WaitForMultipleObjects takes at most 64 handles.
  for (HANDLE thread : threads) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
  if (threads.size() != starts.size())
    throw std::runtime_error("CreateThread failed");
}

const int kStressCalls = 1000;

long last_error() { return static_cast<long>(GetLastError()); }
void set_last_error(long value) { SetLastError(static_cast<DWORD>(value)); }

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
