// The least a plain-path GetSize can do through the C library: lstat (and
// stat for a link) and the size rule, nothing else. Measured beside the
// library, it shows what the rest of the library's path costs.
#include <sys/stat.h>

#include <cstdint>

extern "C" __attribute__((visibility("default"))) int32_t GetSize(
    const char *path) {
  struct stat st;
  if (path == nullptr || lstat(path, &st) != 0) return -1;
  if (S_ISLNK(st.st_mode)) {
    const off_t link_size = st.st_size;
    if (stat(path, &st) != 0) st.st_size = link_size;
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  return size >= 0xFFFFFFFFu ? -2 : static_cast<int32_t>(size);
}
