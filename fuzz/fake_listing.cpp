#include "fake_listing.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Served {
  fake::Listing *listing = nullptr;
  std::vector<char> records;   // every record, as the kernel lays them out
  std::vector<size_t> starts;  // where each one starts
  std::vector<size_t> ends;    // and where its name's NUL ends
  size_t next = 0;             // the record the next read starts with
  int dir = -1;                // the directory read, once it is
};
Served served;

constexpr size_t kNameAt = offsetof(dirent64, d_name);

void add_record(const std::string &name, unsigned char type, uint64_t ino) {
  const size_t reclen = (kNameAt + name.size() + 1 + 7) / 8 * 8;
  const size_t at = served.records.size();
  served.starts.push_back(at);
  served.ends.push_back(at + kNameAt + name.size() + 1);
  served.records.resize(at + reclen);
  char *record = served.records.data() + at;
  const auto off = static_cast<int64_t>(at + reclen);
  const auto len = static_cast<unsigned short>(reclen);
  std::memcpy(record + offsetof(dirent64, d_ino), &ino, sizeof ino);
  std::memcpy(record + offsetof(dirent64, d_off), &off, sizeof off);
  std::memcpy(record + offsetof(dirent64, d_reclen), &len, sizeof len);
  record[offsetof(dirent64, d_type)] = static_cast<char>(type);
  std::memcpy(record + kNameAt, name.data(), name.size());
}

const fake::Entry *find(const char *name) {
  for (const fake::Entry &e : served.listing->entries)
    if (e.name == name) return &e;
  return nullptr;
}

template <typename Fn>
Fn real(const char *name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace fake {

void arm(Listing *listing) {
  served = {};
  served.listing = listing;
  add_record(".", DT_DIR, 1);
  add_record("..", DT_DIR, 2);
  uint64_t ino = 3;
  for (const Entry &e : listing->entries)
    add_record(e.name,
               e.kind == Entry::kDirectory  ? DT_DIR
               : e.kind == Entry::kFile     ? DT_REG
               : e.kind == Entry::kNoLookup ? DT_UNKNOWN
                                            : DT_LNK,
               ino++);
}

void disarm() { served.listing = nullptr; }

}  // namespace fake

// Whole records, as many as the read's limit takes but at least one, as
// the kernel reads them: a name, its NUL and the header are written, the
// padding after the NUL is left as it was.
extern "C" ssize_t getdents64(int dir, void *buffer, size_t size) noexcept {
  using Getdents64 = ssize_t (*)(int, void *, size_t);
  static const auto next = real<Getdents64>("getdents64");
  if (!served.listing || (served.dir >= 0 && dir != served.dir))
    return next(dir, buffer, size);
  served.dir = dir;
  fake::Listing &listing = *served.listing;
  const std::vector<size_t> &limits = listing.read_limits;
  const size_t limit =
      limits.empty() ? size : limits[listing.reads % limits.size()];
  ++listing.reads;
  size_t out = 0;
  for (; served.next < served.starts.size(); ++served.next) {
    const size_t start = served.starts[served.next];
    const size_t end = served.next + 1 < served.starts.size()
                           ? served.starts[served.next + 1]
                           : served.records.size();
    const size_t reclen = end - start;
    if (reclen > size - out) {
      if (out > 0) break;
      errno = EINVAL;  // the buffer cannot hold one record
      return -1;
    }
    if (out > 0 && out + reclen > limit) break;
    std::memcpy(static_cast<char *>(buffer) + out,
                served.records.data() + start,
                served.ends[served.next] - start);
    out += reclen;
  }
  return static_cast<ssize_t>(out);
}

extern "C" off_t lseek(int fd, off_t offset, int whence) noexcept {
  using Lseek = off_t (*)(int, off_t, int);
  static const auto next = real<Lseek>("lseek");
  if (served.listing && fd == served.dir) {
    // The search only ever starts its directory over.
    if (offset != 0 || whence != SEEK_SET) {
      std::fprintf(stderr, "lseek(%lld, %d) on the listing\n",
                   static_cast<long long>(offset), whence);
      std::abort();
    }
    served.next = 0;
  }
  return next(fd, offset, whence);
}

// A name is looked up as the call sees it, up to its first NUL.
extern "C" int fstatat(int dir, const char *name, struct stat *st,
                       int flags) noexcept {
  using Fstatat = int (*)(int, const char *, struct stat *, int);
  static const auto next = real<Fstatat>("fstatat");
  if (!served.listing || dir == AT_FDCWD) return next(dir, name, st, flags);
  const bool follow = (flags & AT_SYMLINK_NOFOLLOW) == 0;
  if (!follow) served.listing->lookups.push_back(name);
  if (std::strlen(name) > NAME_MAX) {
    errno = ENAMETOOLONG;
    return -1;
  }
  const fake::Entry *e = find(name);
  if (!e) {
    errno = ENOENT;
    return -1;
  }
  std::memset(st, 0, sizeof *st);
  st->st_mode = S_IFREG | 0644;
  st->st_size = static_cast<off_t>(e->size);
  switch (e->kind) {
    case fake::Entry::kFile:
      break;
    case fake::Entry::kDirectory:
      st->st_mode = S_IFDIR | 0755;
      break;
    case fake::Entry::kNoLookup:
      errno = e->error;
      return -1;
    case fake::Entry::kLink:
    case fake::Entry::kBrokenLink:
      if (!follow) {
        st->st_mode = S_IFLNK | 0777;
        st->st_size = static_cast<off_t>(e->link_size);
      } else if (e->kind == fake::Entry::kBrokenLink) {
        errno = e->error;
        return -1;
      }
      break;
  }
  return 0;
}
