// Fuzzes the Linux search with the listing itself as the input: the names
// a directory lists (1 to 1024 bytes of anything but '/', NULs inside
// included), what each one's stat answers, and how many bytes each read
// hands back. Each answer, errno after -1 and the names stat'ed are checked
// against the slow reference's smallest match, where a name longer than
// NAME_MAX, holding a NUL, empty, "." or ".." is never a candidate.
//
// The input is fields split by '/', the one byte no name holds:
//   read limits / pattern / entry / entry ...
// Each byte of the first field caps one read at 8 to 2048 bytes, in turn.
// An entry is a control byte and its name: bits 0-2 the kind, 3-4 the size,
// 5-7 a large size or an errno (kLarge, kErrors).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fake_listing.h"
#include "getsize.h"
#include "reference_match.h"

namespace {

using fake::Entry;

constexpr size_t kMaxPattern = 512;
constexpr size_t kMaxName = 1024;  // what FUSE passes on
constexpr size_t kMaxEntries = 64;
constexpr int kMaxPasses = 8;  // winners that may vanish in a row
constexpr int kUntouched = 12345;

constexpr uint64_t kLarge[] = {0,           0x7FFFFFFF,        0x80000000,
                               0xFFFFFFFE,  0xFFFFFFFF,        0x100000000,
                               0x1000000FF, 0x7FFFFFFFFFFFFFFF};
constexpr int kErrors[] = {ENOENT, ENOTDIR,      ELOOP,     EACCES,
                           EIO,    ENAMETOOLONG, EOVERFLOW, ENOMEM};
constexpr Entry::Kind kKinds[] = {
    Entry::kFile, Entry::kFile,       Entry::kFile,       Entry::kDirectory,
    Entry::kLink, Entry::kBrokenLink, Entry::kBrokenLink, Entry::kNoLookup};

struct Case {
  std::string pattern;
  fake::Listing listing;
};

std::vector<std::string> fields(const uint8_t *data, size_t size) {
  std::vector<std::string> out(1);
  for (size_t i = 0; i < size; ++i)
    if (data[i] == '/')
      out.emplace_back();
    else
      out.back() += static_cast<char>(data[i]);
  return out;
}

Entry entry(const std::string &field, size_t index) {
  const auto c = static_cast<unsigned char>(field[0]);
  Entry e{};
  // A NUL at the end would only be more padding: no record can tell.
  e.name = field.substr(1, kMaxName);
  while (!e.name.empty() && e.name.back() == '\0') e.name.pop_back();
  e.kind = kKinds[c & 7];
  const unsigned pick = c >> 5;
  switch (c >> 3 & 3) {
    case 2:
      e.size = kLarge[pick];
      break;
    case 3:
      e.size = 0x7FFFFFFFu + 1 + index;  // 2 GiB and up: negative answers
      break;
    default:
      e.size = 1 + index;  // one size to each, so a wrong winner shows
  }
  e.error = kErrors[pick];
  e.link_size = 1000000 + index;
  return e;
}

bool parse(const uint8_t *data, size_t size, Case *out) {
  const std::vector<std::string> f = fields(data, size);
  if (f.size() < 2) return false;
  for (const char b : f[0])
    out->listing.read_limits.push_back(8 * (static_cast<uint8_t>(b) + 1u));
  for (const char b : f[1].substr(0, kMaxPattern))
    if (b != '\0') out->pattern += b;  // a path holds none
  // Without a wildcard the path is one stat, no listing read.
  if (out->pattern.find_first_of("*?") == std::string::npos) return false;
  for (size_t i = 2; i < f.size() && i - 2 < kMaxEntries; ++i) {
    if (f[i].size() < 2) continue;
    Entry e = entry(f[i], i - 2);
    const auto same = [&](const Entry &o) { return o.name == e.name; };
    auto &entries = out->listing.entries;
    if (std::none_of(entries.begin(), entries.end(), same))
      entries.push_back(e);
  }
  return true;
}

bool candidate(const std::string &name) {
  return !name.empty() && name.size() <= NAME_MAX &&
         name.find('\0') == std::string::npos && name != "." && name != "..";
}

int32_t result_of(uint64_t size) {
  return size >= 0xFFFFFFFFu ? -2 : static_cast<int32_t>(size);
}

struct Expected {
  int32_t result = -1;
  int error = kUntouched;  // after -1
  std::vector<std::string> lookups;
  bool read = true;  // whether the listing is read at all
};

// The smallest match first; a vanished one gives way to the next, up to
// kMaxPasses of them.
Expected expected(const Case &c) {
  Expected x;
  // No name that fits NAME_MAX has room for more (each such byte takes one
  // of the name's at least), so none is read or matched.
  if (std::count_if(c.pattern.begin(), c.pattern.end(),
                    [](char b) { return b != '*'; }) > NAME_MAX) {
    x.read = false;
    return x;
  }
  std::vector<const Entry *> matches;
  for (const Entry &e : c.listing.entries)
    if (candidate(e.name) && reference::match(c.pattern, e.name))
      matches.push_back(&e);
  std::sort(matches.begin(), matches.end(),
            [](const Entry *a, const Entry *b) { return a->name < b->name; });
  for (const Entry *e : matches) {
    if (x.lookups.size() == kMaxPasses) break;
    x.lookups.push_back(e->name);
    switch (e->kind) {
      case Entry::kNoLookup:
        x.error = e->error;
        if (e->error == ENOENT) continue;
        return x;
      case Entry::kBrokenLink:
        if (e->error != ENOENT && e->error != ENOTDIR && e->error != ELOOP) {
          x.error = e->error;
          return x;
        }
        x.result = result_of(e->link_size);
        return x;
      default:
        x.result = result_of(e->size);
        return x;
    }
  }
  return x;
}

// Printable, and long names cut short.
std::string show(const std::string &s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size() && i < 48; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", b);
    out += b >= 0x20 && b < 0x7F && b != '"' && b != '\\'
               ? std::string(1, static_cast<char>(b))
               : std::string(hex);
  }
  if (s.size() > 48) out += "...";
  return out + "\" (" + std::to_string(s.size()) + " bytes)";
}

void report(const Case &c, int32_t got, int error, const Expected &want) {
  std::fprintf(stderr, "pattern %s\n", show(c.pattern).c_str());
  for (const Entry &e : c.listing.entries)
    std::fprintf(stderr, "  listed %s kind %d size %llu errno %d\n",
                 show(e.name).c_str(), e.kind,
                 static_cast<unsigned long long>(e.size), e.error);
  std::fprintf(stderr, "got %d (errno %d), reference %d (errno %d)\n", got,
               got == -1 ? error : 0, want.result,
               want.result == -1 ? want.error : 0);
  std::fprintf(stderr, "%d reads of the listing%s\n", c.listing.reads,
               want.read ? "" : ", where none was due");
  for (const std::string &name : c.listing.lookups)
    std::fprintf(stderr, "  stat'ed %s\n", show(name).c_str());
  for (const std::string &name : want.lookups)
    std::fprintf(stderr, "  reference stat'ed %s\n", show(name).c_str());
  std::abort();
}

int lowest_free_fd() {
  const int fd = open("/dev/null", O_RDONLY);
  close(fd);
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Case c;
  if (!parse(data, size, &c)) return 0;
  // The root is opened, and only what the listing serves is read in it.
  const std::string path = "/" + c.pattern;
  // Taken each time: libFuzzer's symbolizer keeps pipes of its own open.
  const int free_fd = lowest_free_fd();
  fake::arm(&c.listing);
  errno = kUntouched;
  const int32_t got = GetSize(path.c_str());
  const int error = errno;
  fake::disarm();
  const Expected want = expected(c);
  if (got != want.result || (got == -1 && error != want.error) ||
      c.listing.lookups != want.lookups || (c.listing.reads > 0) != want.read)
    report(c, got, error, want);
  if (lowest_free_fd() != free_fd) {
    std::fprintf(stderr, "descriptor left open by %s\n",
                 show(c.pattern).c_str());
    std::abort();
  }
  return 0;
}
