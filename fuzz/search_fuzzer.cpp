// Fuzzes the Linux search: random final components, plain or patterns, in
// a small fixed tree, each answer and errno after -1 checked against the
// reference (answers.h), which lists the directory and matches every name
// by dynamic programming.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "answers.h"
#include "getsize.h"

namespace {

std::string g_dirs[3];

void make(const std::string &path, off_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ftruncate(fd, size) != 0) std::abort();
  close(fd);
}

void remove_tree() {
  std::error_code ignored;
  std::filesystem::remove_all(g_dirs[0], ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  std::string root =
      (std::filesystem::temp_directory_path() / "getsize-fuzz-XXXXXX").string();
  if (!mkdtemp(root.data())) std::abort();
  g_dirs[0] = root;
  std::atexit(remove_tree);
  g_dirs[1] = g_dirs[0] + "/sub";
  g_dirs[2] = g_dirs[1] + "/deeper";
  mkdir(g_dirs[1].c_str(), 0755);
  mkdir(g_dirs[2].c_str(), 0755);
  off_t size = 1;
  for (const std::string &dir : g_dirs)
    for (const char *name :
         {"a", "ab", "abc", "b", ".hidden", "..dots", "\xC3\xA9",
          "\xE2\x82\xAC", "\xF0\x9F\x98\x80x", "\xFF", "\xC3", "a\xC3\xA9",
          "[x]", "*", "?q", "back\\slash", "sp ace", "ctl\x01"})
      make(dir + "/" + name, size++);
  symlink("a", (g_dirs[0] + "/link").c_str());
  symlink("nowhere", (g_dirs[0] + "/dangling").c_str());
  symlink("loop", (g_dirs[1] + "/loop").c_str());
  return 0;
}

// The first byte picks one of the tree's directories; the rest, without
// '/' and NUL, is the final component.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0 || size > 64) return 0;
  const std::string &dir = g_dirs[data[0] % 3];
  std::string last;
  for (size_t i = 1; i < size; ++i)
    if (data[i] != '/' && data[i] != '\0') last += static_cast<char>(data[i]);
  if (last == "..") return 0;  // outside the tree, where things change
  const std::string path = dir + "/" + last;
  // Taken each time: libFuzzer's symbolizer keeps pipes of its own open.
  const int free_fd = answers_lowest_free_fd();
  errno = 12345;  // no call of the library's leaves it
  const int32_t got = GetSize(path.c_str());
  const int error = errno;
  int want_error = 0;
  const int32_t want = answers_get_size(path.c_str(), &want_error);
  if (got != want || (got == -1 && error != want_error)) {
    std::fprintf(stderr,
                 "GetSize(\"%s\") = %d (errno %d), reference %d (errno %d)\n",
                 path.c_str(), got, got == -1 ? error : 0, want,
                 want == -1 ? want_error : 0);
    std::abort();
  }
  if (answers_lowest_free_fd() != free_fd) {
    std::fprintf(stderr, "descriptor left open by \"%s\"\n", path.c_str());
    std::abort();
  }
  return 0;
}
