// The directory search on POSIX. A plain path is one lstat; a pattern is
// one read of its directory with getdents64 (opendir would allocate) and
// one lookup, a second read only where the winner has gone meanwhile; no
// search outlives the call, and none runs on without end.
// Every system call goes through the C library: hosts run under tools that
// wrap it (fakechroot, test interposers) and must get what their stat gets.
// The search needs C headers only, so that it builds against any C library
// (glibc, musl) without a C++ library built for that one.
#include "find_entry.h"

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
#include "libc_calls.h"
#include "name_match.h"

namespace {

// A call that a signal interrupted is made again, so that a signal landing
// once or twice is no failure. One interrupted every time (signals coming
// faster than the call ends, a file system answering EINTR itself) ends
// the search with EINTR, so that the caller's timeout can act.
constexpr int kTries = 3;

template <typename Call>
[[gnu::always_inline]] inline auto retried(Call call) {
  auto result = call();
  for (int tries = 1; tries < kTries && result < 0 && errno == EINTR; ++tries)
    result = call();
  return result;
}

// Whether the entry exists; errno tells why not. In line at every
// optimisation level: for a plain path the stat is the whole cost of a
// call, and a system call made one function deeper measured slower.
[[gnu::always_inline]] inline bool stat_entry(int dir, const char *name,
                                              uint64_t *size) {
  // lstat first: only a link needs the second call, and a dangling link
  // still exists, with a size of its own.
  struct stat st;
  if (retried([&] {
        return getsize::stat_at(dir, name, &st, AT_SYMLINK_NOFOLLOW);
      }) != 0)
    return false;
  if (S_ISLNK(st.st_mode)) {
    const off_t link_size = st.st_size;
    if (retried([&] { return getsize::stat_at(dir, name, &st, 0); }) != 0) {
      // Only a target that cannot be there (missing, below a file, a loop,
      // a name too long) makes the link stand for itself; one that is there
      // but out of reach (EACCES, EIO) fails the search.
      if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP &&
          errno != ENAMETOOLONG)
        return false;
      st.st_size = link_size;
    }
  }
  *size = static_cast<uint64_t>(st.st_size);
  return true;
}

bool fail(int error) {
  errno = error;
  return false;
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
// writes a name and one NUL and leaves the rest of its record as the
// buffer held it; a wrapper may hand back whole dirent64 objects, padded
// with zero bytes. The buffer is cleared before each read, so the padding
// is zero either way, and the name's end is found from the record's last
// byte that is not NUL, 8 bytes at a time. A NUL before that end (a NUL
// inside the name, or dirty padding: no record can tell) is left to the
// caller to find. Names the kernel passes on from file systems (FUSE) may
// be empty, or longer than NAME_MAX, which no local file system holds and
// the search does not keep: neither is a candidate.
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

// One read of the directory from its start, for the smallest name that
// `matcher` takes, in `best`. The first (`gone` null) only lists; the
// second looks up, as the read lists them, the matches above `gone` that
// are smaller than the best found so far, so that `best` is the smallest
// one still there, its size in `*size`. A read that fails ends the search
// with the C library's errno, one that makes no sense with EIO, and so
// does a lookup that fails other than with "it is gone". One loop for
// both reads keeps the record walk in line.
bool read_matches(int dir, const getsize::NamePattern &matcher, Buffer &buf,
                  const char *gone, char *best, bool *found, uint64_t *size) {
  for (;;) {
    // Zero padding after each name, whatever the last read left there.
    memset(buf.bytes, 0, sizeof buf.bytes);
    const ssize_t got = retried(
        [&] { return getsize::read_dir(dir, buf.bytes, sizeof buf.bytes); });
    if (got < 0) return false;
    if (got == 0) return true;
    if (static_cast<size_t>(got) > sizeof buf.bytes) return fail(EIO);
    const size_t end = static_cast<size_t>(got);
    for (size_t off = 0; off < end;) {
      const char *record = buf.bytes + off;
      if (end - off < kMinRecord) return fail(EIO);
      unsigned short reclen;
      memcpy(&reclen, record + offsetof(dirent64, d_reclen), sizeof reclen);
      if (reclen < kMinRecord || reclen > end - off) return fail(EIO);
      off += reclen;
      size_t len;
      const Record kind = read_name(record, reclen, &len);
      if (kind == Record::kBroken) return fail(EIO);
      if (kind == Record::kSkip) continue;
      const char *name = record + kNameAt;
      if (is_dot_or_dot_dot(name, len)) continue;
      if (!matcher.matches(name, len)) continue;
      // A NUL inside: cut there, it would name another entry; a '/' would
      // name one elsewhere. The kernel lists neither; a wrapper can.
      if (strcspn(name, "/") != len) continue;
      if (gone && strcmp(name, gone) <= 0) continue;
      if (*found && strcmp(name, best) >= 0) continue;
      if (gone) {
        uint64_t here;
        if (!stat_entry(dir, name, &here)) {
          if (errno != ENOENT) return false;
          continue;
        }
        *size = here;
      }
      memcpy(best, name, len + 1);
      *found = true;
    }
  }
}

// The directory part of a path, its first `dir_len` bytes, opened; held
// in `buf` until then (the buffer is free whenever no read is under way).
int open_dir(const char *path, size_t dir_len, Buffer &buf) {
  memcpy(buf.bytes, path, dir_len);
  buf.bytes[dir_len] = '\0';
  return retried([&] {
    return open(dir_len ? buf.bytes : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  });
}

bool closed(int dir, bool result) {
  const int error = errno;
  close(dir);
  errno = error;
  return result;
}

// The smallest match wins, so that the answer does not depend on the order
// in which the file system happens to list the directory. A winner can be
// removed or renamed between the read that listed it and its lookup: then
// one more read looks up the matches above the one gone, so a match that
// stays throughout is found (or a smaller one that was there when looked
// up), however the other names come and go, in two reads at most; a
// directory that does not change costs one read and one lookup. The second
// read opens the directory again by its name, which may name another one
// by then (a deployment's folder swapped for a new one holding the same
// file): a match that stays under the path is found there.
bool search_dirs(const char *path, size_t dir_len,
                 const getsize::NamePattern &matcher, Buffer &buf,
                 uint64_t *size) {
  int dir = open_dir(path, dir_len, buf);
  if (dir < 0) return false;
  char best[NAME_MAX + 1];
  bool found = false;
  if (!read_matches(dir, matcher, buf, nullptr, best, &found, size))
    return closed(dir, false);
  if (!found) return closed(dir, fail(ENOENT));
  if (stat_entry(dir, best, size)) return closed(dir, true);
  // Any failure but "it is gone" (EACCES, EIO) is the search's own.
  if (errno != ENOENT) return closed(dir, false);
  close(dir);  // what errno says now is the second read's to set
  char gone[NAME_MAX + 1];
  memcpy(gone, best, strlen(best) + 1);
  found = false;
  dir = open_dir(path, dir_len, buf);
  if (dir < 0) return false;
  if (!read_matches(dir, matcher, buf, gone, best, &found, size))
    return closed(dir, false);
  if (!found) return closed(dir, fail(ENOENT));
  return closed(dir, true);
}

bool search_pattern(const char *path, uint64_t *size) {
  const char *slash = strrchr(path, '/');
  const char *pattern = slash ? slash + 1 : path;
  const getsize::NamePattern matcher(pattern, strlen(pattern));
  if (!matcher.can_match()) return fail(ENAMETOOLONG);
  // The directory's name, without the '/' that ends it unless it is all
  // ("/" stays the root): what open takes is PATH_MAX bytes with its NUL.
  size_t dir_len = static_cast<size_t>(pattern - path);
  if (dir_len > 1) --dir_len;
  Buffer buf;
  if (dir_len >= sizeof buf.bytes) return fail(ENAMETOOLONG);

  // open and close are cancellation points: a cancel acted on at either
  // would end the thread with the directory open. Held off until it is
  // closed, a cancel is acted on at the caller's next cancellation point.
  // (Deferred cancellation only: an asynchronous cancel can land anywhere,
  // even inside the C library's open, and POSIX promises nothing there.)
  int cancel_state;
  pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancel_state);
  const bool ok = search_dirs(path, dir_len, matcher, buf, size);
  pthread_setcancelstate(cancel_state, &cancel_state);  // POSIX: not null
  return ok;
}

}  // namespace

bool getsize::find_entry(const char *path, uint64_t *size) {
  if (path == nullptr) return fail(EINVAL);
  return getsize::has_final_wildcard(path) ? search_pattern(path, size)
                                           : stat_entry(AT_FDCWD, path, size);
}
