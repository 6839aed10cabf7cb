#include "fake_listing.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Served {
  fake::Listing *listing = nullptr;
  std::vector<fake::Record> records;  // ".", "..", then each entry's
  size_t next = 0;                    // the record the next read starts with
  int dir = -1;                       // the directory served, once open
  int opens = 0;                      // of a directory
  bool raw_served = false;            // until the directory is started over
  size_t starts = 0;                  // start overs so far
  int interrupted = 0;                // the call now tried: times so far
};
Served served;

constexpr size_t kNameAt = offsetof(dirent64, d_name);

// The kernel's record of `name`, its length field left at 0.
fake::Record kernel_record(const std::string &name, unsigned char type,
                           uint64_t ino) {
  fake::Record r{std::string(kNameAt, '\0') + name, 0, false};
  // Room for the closing NUL, then up to a multiple of 8: with the name at byte 19, a one-letter
  // name takes 20 bytes and gets 24, a five-letter name takes 24 and gets 32.
  r.bytes.resize((r.bytes.size() + 1 + 7) / 8 * 8, '\0');
  std::memcpy(&r.bytes[offsetof(dirent64, d_ino)], &ino, sizeof ino);
  r.bytes[offsetof(dirent64, d_type)] = static_cast<char>(type);
  r.reclen = r.bytes.size();
  return r;
}

void set_reclen(fake::Record *r) {
  const auto len = static_cast<unsigned short>(r->reclen);
  std::memcpy(&r->bytes[offsetof(dirent64, d_reclen)], &len, sizeof len);
}

// What the directory holds now.
const std::vector<fake::Entry> &current() {
  const fake::Listing &listing = *served.listing;
  if (served.starts == 0 || listing.later.empty()) return listing.entries;
  // The last later listing repeats: with two of them, the first start over gives later[0], the
  // second and all after it later[1].
  return listing.later[std::min(served.starts, listing.later.size()) - 1];
}

void serve_current() {
  served.records.clear();
  for (const char *dot : {".", ".."}) {
    served.records.push_back(kernel_record(dot, DT_DIR, 1));
    set_reclen(&served.records.back());
  }
  for (const fake::Entry &e : current())
    served.records.push_back(fake::record_of(e));
}

const fake::Entry *find(const char *name) {
  for (const fake::Entry &e : current())
    if (e.name == name) return &e;
  return nullptr;
}

template <typename Fn>
Fn real(const char *name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// The C library's name for a call of 64-bit offsets: on a 32-bit processor
// glibc's headers name fstatat, lseek and open ...64 there, and so the
// functions below are named too.
#if defined(__GLIBC__) && defined(__USE_FILE_OFFSET64) && \
    __SIZEOF_POINTER__ == 4
#define OFFSET_CALL(name) name "64"
#else
#define OFFSET_CALL(name) name
#endif

// Whether the call now made is to fail with EINTR, as a signal's handler
// that does not restart calls makes it. A call made again after EINTR is
// the same call.
bool interrupt() {
  const fake::Faults &faults = served.listing->faults;
  if (served.interrupted == 0) ++served.listing->calls;
  const bool aimed = faults.interrupt_call == 0 ||
                     faults.interrupt_call == served.listing->calls;
  if (!aimed || served.interrupted == faults.interrupted) {
    served.interrupted = 0;
    return false;
  }
  ++served.interrupted;
  errno = EINTR;
  return true;
}

// The directory opened again: its listing is read from the start, as it
// is now.
void start_over() {
  served.next = 0;
  served.raw_served = false;
  ++served.starts;
  if (!served.listing->real && !served.listing->raw &&
      !served.listing->later.empty())
    serve_current();
}

}  // namespace

namespace fake {

Record record_of(const Entry &e) {
  const unsigned char type = e.kind == Entry::kDirectory  ? DT_DIR
                             : e.kind == Entry::kFile     ? DT_REG
                             : e.kind == Entry::kNoLookup ? DT_UNKNOWN
                                                          : DT_LNK;
  Record r = kernel_record(e.name, type, 3);
  const size_t exact = kNameAt + e.name.size() + 1;
  switch (e.shape) {
    case Entry::kKernel:
      break;
    case Entry::kExact:
      r.bytes.resize(exact);
      break;
    case Entry::kPadded:
      r.bytes.resize(r.bytes.size() + e.shape_arg, '\0');
      break;
    case Entry::kCut:
      // Keeps shape_arg bytes of the name: "abc" cut at 2 ends after "ab" with no NUL. The minimum
      // stops a large argument from growing the record past its NUL.
      r.bytes.resize(std::min(kNameAt + e.shape_arg, exact));
      break;
    case Entry::kBelowHeader:
    case Entry::kPastRead:
    case Entry::kCutHeader:
      break;
  }
  // Taken after the shape has changed the bytes, so the claimed length is true unless a shape
  // below makes it lie.
  r.reclen = r.bytes.size();
  if (e.dirty) {
    const size_t nul = r.bytes.find('\0', kNameAt);
    // Needs a byte behind the NUL to dirty; a record that ends at its NUL, or has none, stays as
    // it is.
    if (nul != std::string::npos && nul + 1 < r.bytes.size())
      r.bytes[e.dirty_at_end ? r.bytes.size() - 1 : nul + 1] =
          static_cast<char>(e.dirty);
  }
  if (e.shape == Entry::kBelowHeader) r.reclen = e.shape_arg;
  if (e.shape == Entry::kPastRead) {
    r.reclen += e.shape_arg;
    r.ends_read = true;
  }
  set_reclen(&r);
  // Cut only after the length is written, since what remains may be too short to hold that field.
  if (e.shape == Entry::kCutHeader) {
    r.bytes.resize(e.shape_arg);
    r.ends_read = true;
  }
  return r;
}

void arm(Listing *listing) {
  served = {};
  served.listing = listing;
  // A real directory or a raw block needs no records built.
  if (listing->real || listing->raw) return;
  serve_current();
}

void disarm() { served.listing = nullptr; }

}  // namespace fake

// Whole records, as many as the read's limit takes but at least one, as
// the kernel reads them: the bytes up to the last one not zero are written,
// the zero padding after them is left as it was. A record that claims more
// than it holds ends its read.
extern "C" ssize_t getdents64(int dir, void *buffer, size_t size) noexcept {
  using Getdents64 = ssize_t (*)(int, void *, size_t);
  static const auto next = real<Getdents64>("getdents64");
  if (!served.listing || (served.dir >= 0 && dir != served.dir))
    return next(dir, buffer, size);
  fake::Listing &listing = *served.listing;
  const std::vector<size_t> &limits = listing.read_limits;
  const size_t limit =
      limits.empty() ? size : limits[listing.reads % limits.size()];
  if (interrupt()) return -1;
  if (++listing.reads == listing.faults.fail_read) {
    errno = listing.faults.read_errno;
    return -1;
  }
  if (listing.real) return next(dir, buffer, std::min(size, limit));
  if (listing.raw) {
    if (served.raw_served) return 0;
    served.raw_served = true;
    const size_t n = std::min(size, listing.raw->size());
    std::memcpy(buffer, listing.raw->data(), n);
    return listing.raw_result >= 0 ? listing.raw_result
                                   : static_cast<ssize_t>(n);
  }
  size_t out = 0;
  for (; served.next < served.records.size(); ++served.next) {
    const fake::Record &r = served.records[served.next];
    const size_t length = r.bytes.size();
    if (length > size - out) {
      if (out > 0) break;
      errno = EINVAL;  // the buffer cannot hold one record
      return -1;
    }
    if (out > 0 && out + length > limit) break;
    const size_t last = r.bytes.find_last_not_of('\0') + 1;
    std::memcpy(static_cast<char *>(buffer) + out, r.bytes.data(), last);
    out += length;
    if (r.ends_read) {
      ++served.next;
      break;
    }
  }
  return static_cast<ssize_t>(out);
}

// A name is looked up as the call sees it, up to its first NUL.
extern "C" int fstatat(int dir, const char *name, struct stat *st,
                       int flags) noexcept {
  using Fstatat = int (*)(int, const char *, struct stat *, int);
  static const auto next = real<Fstatat>(OFFSET_CALL("fstatat"));
  if (!served.listing) return next(dir, name, st, flags);
  if (interrupt()) return -1;
  fake::Listing &listing = *served.listing;
  const bool follow = (flags & AT_SYMLINK_NOFOLLOW) == 0;
  if (follow && listing.faults.follow_errno) {
    errno = listing.faults.follow_errno;
    return -1;
  }
  // Only the pattern search looks up a bare name in an open directory.
  if (dir == AT_FDCWD) return next(dir, name, st, flags);
  if (!follow) {
    listing.lookups.push_back(name);
    listing.dirs.push_back(dir);
    listing.fd_flags.push_back(fcntl(dir, F_GETFD));
    if (listing.lookups.size() ==
        static_cast<size_t>(listing.faults.fail_lookup)) {
      errno = listing.faults.lookup_errno;
      return -1;
    }
  }
  if (listing.faults.stat_errno) {
    errno = listing.faults.stat_errno;
    return -1;
  }
  if (listing.real) {
    if (!follow && listing.faults.before_lookup) listing.faults.before_lookup();
    if (listing.faults.vanish == 0) return next(dir, name, st, flags);
    --listing.faults.vanish;
    unlinkat(dir, name, 0);
    const int result = next(dir, name, st, flags);
    const int saved = errno;
    if (listing.faults.recreate)
      close(openat(dir, name, O_WRONLY | O_CREAT, 0644));
    errno = saved;
    return result;
  }
  if (std::strlen(name) > NAME_MAX) {
    errno = ENAMETOOLONG;
    return -1;
  }
  const fake::Entry *e = find(name);
  if (!e) {
    errno = ENOENT;
    return -1;
  }
  // A failed lookup writes nothing, as the kernel's.
  const bool broken = e->kind == fake::Entry::kBrokenLink && follow;
  if (e->kind == fake::Entry::kNoLookup || broken) {
    errno = e->error;
    return -1;
  }
  std::memset(st, 0, sizeof *st);
  st->st_mode = S_IFREG | 0644;
  st->st_size = static_cast<off_t>(e->size);
  if (e->kind == fake::Entry::kDirectory) st->st_mode = S_IFDIR | 0755;
  if ((e->kind == fake::Entry::kLink || e->kind == fake::Entry::kBrokenLink) &&
      !follow) {
    st->st_mode = S_IFLNK | 0777;
    st->st_size = static_cast<off_t>(e->link_size);
  }
  return 0;
}

extern "C" int open(const char *path, int flags, ...) {
  using Open = int (*)(const char *, int, ...);
  static const auto next = real<Open>(OFFSET_CALL("open"));
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, mode_t);
    va_end(args);
  }
  if (!served.listing || !(flags & O_DIRECTORY)) return next(path, flags, mode);
  if (interrupt()) return -1;
  if (served.opens > 0 && served.listing->faults.reopen_errno) {
    errno = served.listing->faults.reopen_errno;
    return -1;
  }
  const int fd = next(path, flags, mode);
  if (fd < 0) return fd;
  if (served.opens++ > 0) start_over();
  if (!served.listing->real) served.dir = fd;
  return fd;
}
