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
#include <pthread.h>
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
      // Only a target that cannot be there (missing, below a file, a loop,
      // a name too long) makes the link stand for itself; one that is there
      // but out of reach (EACCES, EIO) fails the search.
      if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP &&
          errno != ENAMETOOLONG)
        return false;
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
constexpr size_t kMinRecord = kNameAt + 1;  // room for a NUL at least

// What a record names, as the search sees it.
enum class Record { kName, kSkip, kBroken };

// A name ends at its first NUL, as readdir's users read it. The kernel
// pads a record to 8 bytes and a wrapper may hand back whole dirent64
// objects, both padding with zero bytes: so the name's end is found from
// the record's last byte that is not NUL, 8 bytes at a time. A NUL before
// that end (a NUL inside the name, or dirty padding: no record can tell)
// is left to the caller to find. Names the kernel passes on from file
// systems (FUSE) may be empty, or longer than NAME_MAX, which no local
// file system holds and the search does not keep: neither is a candidate.
Record read_name(const char *record, size_t reclen, size_t *len) {
  size_t end = reclen;  // one past the last byte that is not NUL
  uint64_t word;        // 8 bytes ending at `end`, the last one the highest
  memcpy(&word, record + end - 8, sizeof word);
  if constexpr (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__)
    word = __builtin_bswap64(word);
  if (word >> 56 != 0)  // the last byte: a NUL before it, or none at all
    return memchr(record + kNameAt, '\0', reclen - kNameAt) ? Record::kSkip
                                                            : Record::kBroken;
  while (word == 0) {
    end -= 8;
    if (end < kNameAt + 8) {  // fewer than 8 bytes of the name are left
      while (end > kNameAt && record[end - 1] == '\0') --end;
      break;
    }
    memcpy(&word, record + end - 8, sizeof word);
    if constexpr (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__)
      word = __builtin_bswap64(word);
  }
  if (word != 0) end -= static_cast<size_t>(__builtin_clzll(word)) / 8;
  if (end <= kNameAt || end - kNameAt > NAME_MAX) return Record::kSkip;
  *len = end - kNameAt;
  return Record::kName;
}

// The smallest name above `after` (every name, when it is null) wins, so
// that the answer does not depend on the order in which the file system
// happens to list the directory; `matches` counts the names that could.
// A read that makes no sense ends the search with EIO.
bool find_smallest_match(int dir, const getsize::NamePattern &matcher,
                         const char *after, Buffer &buf, char *best,
                         size_t *matches) {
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
      const Record kind = read_name(record, reclen, &len);
      if (kind == Record::kBroken) goto broken;
      if (kind == Record::kSkip) continue;
      const char *name = record + kNameAt;
      if (is_dot_or_dot_dot(name, len)) continue;
      if (!matcher.matches(name, len)) continue;
      // A NUL inside: cut there, it would name another entry; a '/' would
      // name one elsewhere. The kernel lists neither; a wrapper can.
      if (strcspn(name, "/") != len) continue;
      if (after && strcmp(name, after) <= 0) continue;
      ++*matches;
      if (found && strcmp(name, best) >= 0) continue;
      memcpy(best, name, len + 1);
      found = true;
    }
  }
broken:
  errno = EIO;
  return false;
}

// A winner can be removed or renamed between the read that listed it and
// its stat. It then gives way to the next smallest match above it, from a
// fresh read, so that a match which stays is still reported, however many
// smaller listed names cannot be looked up. Each pass moves past one of
// the first read's matches, so a listing that does not change ends within
// as many passes; only one that keeps listing new names above the last
// one gone (a directory changing faster than it can be read) meets that
// bound, and then the search fails.
bool search_open_dir(int dir, const getsize::NamePattern &matcher, Buffer &buf,
                     WIN32_FIND_DATAA *found) {
  char best[NAME_MAX + 1];
  char gone[NAME_MAX + 1];
  const char *after = nullptr;
  size_t bound = 0;
  for (size_t pass = 1;; ++pass) {
    size_t matches = 0;
    if (!find_smallest_match(dir, matcher, after, buf, best, &matches))
      return false;
    if (pass == 1) bound = matches;
    if (stat_entry(dir, best, found)) return true;
    // Any other failure (EACCES, EIO) is the search's own.
    if (errno != ENOENT || pass == bound || lseek(dir, 0, SEEK_SET) != 0)
      return false;
    memcpy(gone, best, strlen(best) + 1);
    after = gone;
  }
}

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

  // open and close are cancellation points: a cancel acted on at either
  // would end the thread with the directory open. Held off until it is
  // closed, a cancel is acted on at the caller's next cancellation point.
  int cancel_state;
  pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancel_state);
  const int dir =
      open(dir_len ? buf.bytes : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool ok = false;
  if (dir >= 0) {
    ok = search_open_dir(dir, matcher, buf, found);
    close(dir);
  }
  pthread_setcancelstate(cancel_state, &cancel_state);  // POSIX: not null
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
