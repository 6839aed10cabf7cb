// What the tests need from the platform to act as a host of the library.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "getsize.h"

using GetSizeFn = int32_t(GETSIZE_CALL *)(const char *);

namespace host {

// The library, loaded at run time from the file the build produced.
void *load();
GetSizeFn find(void *library, const char *name);
bool unload(void *library);
// Whether the library is mapped into this process right now.
bool is_loaded();

// The number of descriptors (Linux) or handles (Windows) open in the
// process.
long open_resources();

// The number of memory regions mapped into the process.
long mapped_regions();

// Runs work(0) .. work(count - 1) on threads of their own, all at once, and
// returns when every one has ended. On Windows these are bare CreateThread
// threads: the C++ thread library there makes a handle for itself the first
// time its threads contend and keeps it, which a leak check would count.
void run_threads(int count, const std::function<void(int)> &work);

// Calls per thread in stress runs: a Windows directory search under Wine
// costs a round trip to its server, so there are fewer.
extern const int kStressCalls;

// The size the platform itself reports for a plain path, for comparison
// (Linux: the case runner holds Windows against its search in line).
int64_t platform_size(const std::string &path);

// errno (Linux) or the last error (Windows) of this thread, and setting it.
long last_error();
void set_last_error(long value);

// A file of exactly `size` bytes; large ones are sparse.
void make_file(const std::string &path, uint64_t size);

}  // namespace host

// The library, loaded for as long as this lives, and its export.
struct LoadedLibrary {
  LoadedLibrary() : library(host::load()) {
    if (library) get_size = host::find(library, "GetSize");
  }
  ~LoadedLibrary() {
    if (library) host::unload(library);
  }
  LoadedLibrary(const LoadedLibrary &) = delete;
  LoadedLibrary &operator=(const LoadedLibrary &) = delete;

  void *library;
  GetSizeFn get_size = nullptr;
};
