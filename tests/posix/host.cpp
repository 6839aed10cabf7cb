// Host functions for Linux: dlopen, /proc/self/fd and sparse files.
#include "host.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>

#include "open_descriptors.h"

namespace host {

// RTLD_NOW resolves every function symbol here, so an undefined one makes this return null instead
// of failing at a later call.
void *load() { return dlopen(GETSIZE_LIBRARY, RTLD_NOW | RTLD_LOCAL); }

GetSizeFn find(void *library, const char *name) {
  return reinterpret_cast<GetSizeFn>(dlsym(library, name));
}

bool unload(void *library) { return dlclose(library) == 0; }

bool is_loaded() {
  // RTLD_NOLOAD gives a handle only when the library is already resident, but that handle counts
  // as a reference: without the dlclose below, a later unload would leave the library mapped.
  void *library = dlopen(GETSIZE_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
  if (library) dlclose(library);
  return library != nullptr;
}

long open_resources() {
  const int count = open_descriptors();
  if (count < 0) throw std::runtime_error("cannot list /proc/self/fd");
  return count;
}

long mapped_regions() {
  FILE *maps = std::fopen("/proc/self/maps", "r");
  if (!maps) throw std::runtime_error("cannot read /proc/self/maps");
  long lines = 0;
  for (int c; (c = std::fgetc(maps)) != EOF;) lines += c == '\n';
  std::fclose(maps);
  return lines;
}

void run_threads(int count, const std::function<void(int)> &work) {
  std::vector<std::thread> threads;
  // Each thread runs its own copy of the callable, with an index from 0 to count - 1; whatever it
  // captured by reference is still shared.
  for (int i = 0; i < count; ++i) threads.emplace_back(work, i);
  for (auto &t : threads) t.join();
}

const int kStressCalls = 20000;

long last_error() { return errno; }
void set_last_error(long value) { errno = static_cast<int>(value); }

int64_t platform_size(const std::string &path) {
  // stat follows links, so a dangling one gives -1.
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

void make_file(const std::string &path, uint64_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  const bool ok = ftruncate(fd, static_cast<off_t>(size)) == 0;
  // Closed before the throw, so a failed resize leaves no descriptor behind to raise
  // open_resources.
  close(fd);
  if (!ok) throw std::runtime_error("cannot size " + path);
}

}  // namespace host
