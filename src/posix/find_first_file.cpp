// Directory search for POSIX. The whole search runs inside FindFirstFileA:
// a plain path is one lstat, a pattern one pass over its directory read
// with getdents64 (opendir would allocate) and one stat, so no search
// outlives it.
// Every system call goes through the C library: hosts run under tools that
// wrap it (fakechroot, test interposers) and must get what their stat gets.
// The search needs C headers only, so that it builds against any C library
// (glibc, musl) without a C++ library built for that one.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stddef.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "final_wildcard.h"
#include "find_api.h"
#include "name_match.h"

namespace {

// Any value but INVALID_HANDLE_VALUE: there is nothing left to close.
constexpr HANDLE kSearchDone = 0;

// Whether the entry exists; errno tells why not. In line at every
// optimisation level: for a plain path the stat is the whole cost of a
// call, and a system call made one function deeper measured slower.
[[gnu::always_inline]] inline bool stat_entry(int dir, const char *name,
                                              WIN32_FIND_DATAA *found) {
  // lstat first: only a link needs the second call, and a dangling link
  // still exists, with a size of its own.
  struct stat st;
  if (fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (S_ISLNK(st.st_mode)) {
    const off_t link_size = st.st_size;
    if (fstatat(dir, name, &st, 0) != 0) st.st_size = link_size;
  }
  const auto size = static_cast<uint64_t>(st.st_size);
  found->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  found->nFileSizeLow = static_cast<DWORD>(size);
  return true;
}

bool is_dot_or_dot_dot(const char *name) {
  return name[0] == '.' &&
         (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// A name fills its record but for 1 to 8 bytes of terminator and padding,
// so only the last few bytes need looking at.
size_t name_length(const dirent64 *entry) {
  constexpr size_t kHeader = offsetof(dirent64, d_name);
  const size_t at_least =
      entry->d_reclen > kHeader + 8 ? entry->d_reclen - kHeader - 8 : 0;
  return at_least + strlen(entry->d_name + at_least);
}

// Small enough that a call fits in a thread's minimum stack; a larger
// buffer saves system calls, but the kernel's work per entry dominates.
// The directory part of a path is held here until its directory is open.
struct alignas(dirent64) Buffer {
  char bytes[PATH_MAX];
};

// The smallest name above `after` (every name, when it is null) wins, so
// that the answer does not depend on the order in which the file system
// happens to list the directory.
bool find_smallest_match(int dir, const getsize::NamePattern &matcher,
                         const char *after, Buffer &buf, char *best) {
  bool found = false;
  for (;;) {
    // glibc takes any pointer here, musl a struct dirent (its dirent64).
    const ssize_t got = getdents64(dir, reinterpret_cast<dirent64 *>(buf.bytes),
                                   sizeof buf.bytes);
    if (got < 0) return false;
    if (got == 0) return found;
    for (ssize_t off = 0; off < got;) {
      const auto *entry = reinterpret_cast<const dirent64 *>(buf.bytes + off);
      off += entry->d_reclen;
      const char *name = entry->d_name;
      if (is_dot_or_dot_dot(name)) continue;
      const size_t len = name_length(entry);
      if (!matcher.matches(name, len)) continue;
      if (found && strcmp(name, best) >= 0) continue;
      if (after && strcmp(name, after) <= 0) continue;
      memcpy(best, name, len + 1);
      found = true;
    }
  }
}

// A winner can be removed or renamed between the read that listed it and
// its stat. It then gives way to the next smallest match, from a fresh read,
// so that a match which stays is still reported. Each further pass needs
// another winner to vanish in that one stat's window; past this many, the
// directory is changing faster than it can be read and the search fails.
constexpr int kMaxPasses = 8;

bool search_pattern(const char *path, WIN32_FIND_DATAA *found) {
  const char *slash = strrchr(path, '/');
  const char *pattern = slash ? slash + 1 : path;
  // The directory part keeps its trailing '/', so "/" stays the root.
  const size_t dir_len = static_cast<size_t>(pattern - path);
  Buffer buf;
  if (dir_len >= sizeof buf.bytes) return false;
  memcpy(buf.bytes, path, dir_len);
  buf.bytes[dir_len] = '\0';

  const int dir =
      open(dir_len ? buf.bytes : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  const getsize::NamePattern matcher(pattern, strlen(pattern));
  char best[NAME_MAX + 1];
  char gone[NAME_MAX + 1];
  const char *after = nullptr;
  bool ok = false;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    if (!find_smallest_match(dir, matcher, after, buf, best)) break;
    if (stat_entry(dir, best, found)) {
      ok = true;
      break;
    }
    // Any other failure (EACCES, EIO) is the search's own.
    if (errno != ENOENT || lseek(dir, 0, SEEK_SET) != 0) break;
    memcpy(gone, best, strlen(best) + 1);
    after = gone;
  }
  close(dir);
  return ok;
}

}  // namespace

HANDLE FindFirstFileA(const char *name, WIN32_FIND_DATAA *found) {
  const bool ok = getsize::has_final_wildcard(name)
                      ? search_pattern(name, found)
                      : stat_entry(AT_FDCWD, name, found);
  return ok ? kSearchDone : INVALID_HANDLE_VALUE;
}

BOOL FindClose(HANDLE) { return 1; }
