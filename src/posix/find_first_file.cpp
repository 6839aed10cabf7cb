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
#include "libc_calls.h"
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
  if (getsize::stat_at(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (S_ISLNK(st.st_mode)) {
    const off_t link_size = st.st_size;
    if (getsize::stat_at(dir, name, &st, 0) != 0) {
      // Only a target that is not there makes the link stand for itself;
      // one that is there but out of reach (EACCES, EIO) fails the search.
      if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP) return false;
      st.st_size = link_size;
    }
  }
  const auto size = static_cast<uint64_t>(st.st_size);
  found->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  found->nFileSizeLow = static_cast<DWORD>(size);
  return true;
}

bool is_dot_or_dot_dot(const char *name, size_t len) {
  return name[0] == '.' && (len == 1 || (len == 2 && name[1] == '.'));
}

// Small enough that a call fits in a thread's minimum stack; a larger
// buffer saves system calls, but the kernel's work per entry dominates.
// The directory part of a path is held here until its directory is open.
struct alignas(dirent64) Buffer {
  char bytes[PATH_MAX];
};

// Records are read as bytes at their offsets: a record handed back by a
// wrapper of the C library need not be aligned, or sound.
constexpr size_t kNameAt = offsetof(dirent64, d_name);
constexpr size_t kMinRecord = kNameAt + 2;  // a name of one byte, and NUL

// What a record names, as the search sees it.
enum class Record { kName, kSkip, kBroken };

// The kernel writes a name so that its NUL falls within the record's last
// 8 bytes, and leaves the padding after it as it was: zeroed before the
// read. So the name ends with the record's last byte that is not NUL.
// Names the kernel passes on from file systems (FUSE) may be empty, or
// longer than NAME_MAX, which no local file system holds and the search
// does not keep: neither is a candidate.
Record read_name(const char *record, size_t reclen, size_t *len) {
  uint64_t tail;  // the record's last 8 bytes, its last byte the highest
  memcpy(&tail, record + reclen - 8, sizeof tail);
  if constexpr (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__)
    tail = __builtin_bswap64(tail);
  if (tail >> 56 != 0) return Record::kBroken;  // no NUL: the name runs on
  // A NUL inside the name, even at its end, is left to the caller to find.
  size_t end = reclen - 8;  // where the NUL comes first in those bytes
  if (tail != 0) end += (63 - __builtin_clzll(tail)) / 8 + 1;
  if (end <= kNameAt || end - kNameAt > NAME_MAX) return Record::kSkip;
  *len = end - kNameAt;
  return Record::kName;
}

// The smallest name above `after` (every name, when it is null) wins, so
// that the answer does not depend on the order in which the file system
// happens to list the directory. A read that makes no sense ends the
// search with EIO.
bool find_smallest_match(int dir, const getsize::NamePattern &matcher,
                         const char *after, Buffer &buf, char *best) {
  bool found = false;
  for (;;) {
    memset(buf.bytes, 0, sizeof buf.bytes);
    const ssize_t got = getsize::read_dir(dir, buf.bytes, sizeof buf.bytes);
    if (got < 0) return false;
    if (got == 0) return found;
    if (static_cast<size_t>(got) > sizeof buf.bytes) break;
    const size_t end = static_cast<size_t>(got);
    for (size_t off = 0; off < end;) {
      const char *record = buf.bytes + off;
      if (end - off < kMinRecord) goto broken;
      unsigned short reclen;
      memcpy(&reclen, record + offsetof(dirent64, d_reclen), sizeof reclen);
      if (reclen < kMinRecord || reclen > end - off) goto broken;
      off += reclen;
      size_t len;
      switch (read_name(record, reclen, &len)) {
        case Record::kBroken:
          goto broken;
        case Record::kSkip:
          continue;
        case Record::kName:
          break;
      }
      const char *name = record + kNameAt;
      if (is_dot_or_dot_dot(name, len)) continue;
      if (!matcher.matches(name, len)) continue;
      // A NUL inside the name: cut there, it would name another entry.
      if (memchr(name, '\0', len)) continue;
      if (found && strcmp(name, best) >= 0) continue;
      if (after && strcmp(name, after) <= 0) continue;
      memcpy(best, name, len + 1);
      found = true;
    }
  }
broken:
  errno = EIO;
  return false;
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
  const getsize::NamePattern matcher(pattern, strlen(pattern));
  if (!matcher.can_match()) return false;
  // The directory's name, without the '/' that ends it unless it is all
  // ("/" stays the root): what open takes is PATH_MAX bytes with its NUL.
  size_t dir_len = static_cast<size_t>(pattern - path);
  if (dir_len > 1) --dir_len;
  Buffer buf;
  if (dir_len >= sizeof buf.bytes) return false;
  memcpy(buf.bytes, path, dir_len);
  buf.bytes[dir_len] = '\0';

  const int dir =
      open(dir_len ? buf.bytes : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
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
