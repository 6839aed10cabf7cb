// Fuzzes the Linux search with the listing itself as the input: the names
// a directory lists (up to 1024 bytes of anything, NULs and '/' inside
// included), how each one's record is laid out, sound or broken, what each
// one's stat answers, and how many bytes each read hands back. Each answer,
// errno after -1 and the names stat'ed are checked against the slow
// reference, which reads each record by the rules: a name
// ends at its first NUL; a record shorter than a header and a NUL, past
// its read or without a NUL is broken (EIO); one with a byte not zero
// after its NUL names nothing; a name longer than NAME_MAX, holding a '/',
// empty, "." or ".." is never a candidate.
//
// The input is fields split by '/':
//   read limits / pattern / entry / entry ...
// Each byte of the first field caps one read at 8 to 2048 bytes, in turn.
// An entry is a control byte, a shape byte and its name. Control: bits 0-2
// the kind, 3-4 the size, 5-7 a large size or an errno (kLarge, kErrors).
// Shape: bits 0-2 the record's shape (kShapes), 3 dirty padding, 4 the
// name's middle byte served as '/', 5-7 the shape's amount (kAmounts).
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "answers.h"
#include "fake_listing.h"
#include "getsize.h"
#include "reference_match.h"

namespace {

using fake::Entry;

constexpr size_t kMaxPattern = 512;
constexpr size_t kMaxName = 1024;  // what FUSE passes on
constexpr size_t kMaxEntries = 64;
constexpr int kStale = 12345;

constexpr uint64_t kLarge[] = {0,           0x7FFFFFFF,        0x80000000,
                               0xFFFFFFFE,  0xFFFFFFFF,        0x100000000,
                               0x1000000FF, 0x7FFFFFFFFFFFFFFF};
constexpr int kErrors[] = {ENOENT, ENOTDIR,      ELOOP,     EACCES,
                           EIO,    ENAMETOOLONG, EOVERFLOW, ENOMEM};
constexpr Entry::Kind kKinds[] = {
    Entry::kFile, Entry::kFile,       Entry::kFile,       Entry::kDirectory,
    Entry::kLink, Entry::kBrokenLink, Entry::kBrokenLink, Entry::kNoLookup};
constexpr Entry::Shape kShapes[] = {
    Entry::kKernel, Entry::kKernel, Entry::kCutHeader,   Entry::kExact,
    Entry::kPadded, Entry::kCut,    Entry::kBelowHeader, Entry::kPastRead};
constexpr size_t kNameAt = offsetof(dirent64, d_name);
constexpr size_t kWhole = sizeof(dirent64);
// Per shape: zero bytes added (the last: up to a whole dirent64), name
// bytes kept, a length field, bytes claimed past the read, bytes kept.
constexpr size_t kAmounts[][8] = {
    {1, 3, 7, 8, 13, 64, 255, 0},       {0, 1, 2, 4, 7, 8, 9, 255},
    {0, 1, 4, 8, 12, 16, 18, kNameAt},  {1, 2, 7, 8, 9, 100, 1000, 4096},
    {1, 2, 8, 12, 16, 17, 18, kNameAt},
};
constexpr unsigned char kDirty[] = {0x01, 0x20, 0x2F, 0x41,
                                    0x7F, 0x80, 0xA9, 0xFF};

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
  const auto shape = static_cast<unsigned char>(field[1]);
  Entry e{};
  // A NUL at the end would only be more padding: no record can tell.
  e.name = field.substr(2, kMaxName);
  while (!e.name.empty() && e.name.back() == '\0') e.name.pop_back();
  if ((shape & 0x10) && !e.name.empty()) e.name[e.name.size() / 2] = '/';
  e.shape = kShapes[shape & 7];
  const size_t amount = shape >> 5;
  switch (e.shape) {
    case Entry::kPadded: {
      const size_t kernel = (kNameAt + e.name.size() + 1 + 7) / 8 * 8;
      e.shape_arg = amount < 7        ? kAmounts[0][amount]
                    : kernel < kWhole ? kWhole - kernel
                                      : 0;
      break;
    }
    case Entry::kCut:
      e.shape_arg = kAmounts[1][amount];
      break;
    case Entry::kBelowHeader:
      e.shape_arg = kAmounts[2][amount];
      break;
    case Entry::kPastRead:
      e.shape_arg = kAmounts[3][amount];
      break;
    case Entry::kCutHeader:
      e.shape_arg = kAmounts[4][amount];
      break;
    default:
      break;
  }
  if (shape & 8) {
    e.dirty = kDirty[amount];
    e.dirty_at_end = (amount & 1) == 0;
  }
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
    if (f[i].size() < 3) continue;
    Entry e = entry(f[i], i - 2);
    const auto same = [&](const Entry &o) { return o.name == e.name; };
    auto &entries = out->listing.entries;
    if (std::none_of(entries.begin(), entries.end(), same))
      entries.push_back(e);
  }
  return true;
}

// What a record names by the rules, or why it names nothing.
enum class Verdict { kCandidate, kNothing, kBroken };
Verdict judge(const fake::Record &r, std::string *name) {
  if (r.reclen < kNameAt + 1 || r.reclen > r.bytes.size())
    return Verdict::kBroken;
  const size_t nul = r.bytes.find('\0', kNameAt);
  if (nul >= r.reclen) return Verdict::kBroken;
  for (size_t i = nul + 1; i < r.reclen; ++i)
    if (r.bytes[i] != '\0') return Verdict::kNothing;
  *name = r.bytes.substr(kNameAt, nul - kNameAt);
  const bool named = !name->empty() && name->size() <= NAME_MAX &&
                     name->find('/') == std::string::npos && *name != "." &&
                     *name != "..";
  return named ? Verdict::kCandidate : Verdict::kNothing;
}

struct Expected {
  int32_t result = -1;
  int error = ENOENT;  // after -1
  std::vector<std::string> lookups;
  bool read = true;  // whether the listing is read at all
};

// The smallest match is looked up first. If it is gone, the listing is read
// once more, and each match above it that is smaller than the best found
// there so far is looked up in the order listed; the smallest one there
// wins. Each is looked up as the fake's fstatat does: by the name alone.
Expected expected(const Case &c) {
  Expected x;
  // No name that fits NAME_MAX has room for more (each such byte takes one
  // of the name's at least), so none is read or matched.
  if (std::count_if(c.pattern.begin(), c.pattern.end(),
                    [](char b) { return b != '*'; }) > NAME_MAX) {
    x.read = false;
    x.error = ENAMETOOLONG;
    return x;
  }
  std::vector<std::string> matches;  // as listed
  for (const Entry &e : c.listing.entries) {
    std::string name;
    switch (judge(fake::record_of(e), &name)) {
      case Verdict::kBroken:
        x.error = EIO;
        return x;
      case Verdict::kNothing:
        continue;
      case Verdict::kCandidate:
        if (reference::match(c.pattern, name)) matches.push_back(name);
    }
  }
  if (matches.empty()) return x;
  enum class Found { kThere, kGone, kFailed };
  // Its size in x.result when there, its errno in x.error when it failed.
  const auto look_up = [&](const std::string &name) {
    x.lookups.push_back(name);
    const auto it =
        std::find_if(c.listing.entries.begin(), c.listing.entries.end(),
                     [&](const Entry &e) { return e.name == name; });
    if (it == c.listing.entries.end()) return Found::kGone;
    switch (it->kind) {
      case Entry::kNoLookup:
        if (it->error == ENOENT) return Found::kGone;
        x.error = it->error;
        return Found::kFailed;
      case Entry::kBrokenLink:
        if (it->error != ENOENT && it->error != ENOTDIR && it->error != ELOOP &&
            it->error != ENAMETOOLONG) {
          x.error = it->error;
          return Found::kFailed;
        }
        x.result = answers_size_result(it->link_size);
        return Found::kThere;
      default:
        x.result = answers_size_result(it->size);
        return Found::kThere;
    }
  };
  const std::string gone = *std::min_element(matches.begin(), matches.end());
  switch (look_up(gone)) {
    case Found::kThere:
      return x;
    case Found::kFailed:
      x.result = -1;
      return x;
    case Found::kGone:
      break;
  }
  const std::string *best = nullptr;
  int32_t best_result = -1;
  for (const std::string &name : matches) {
    if (name <= gone || (best && name >= *best)) continue;
    switch (look_up(name)) {
      case Found::kThere:
        best = &name;
        best_result = x.result;
        break;
      case Found::kGone:
        break;
      case Found::kFailed:
        x.result = -1;
        return x;
    }
  }
  x.result = best_result;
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
    std::fprintf(stderr,
                 "  listed %s kind %d size %llu errno %d shape %d (%zu)"
                 " dirty 0x%02X%s\n",
                 show(e.name).c_str(), e.kind,
                 static_cast<unsigned long long>(e.size), e.error, e.shape,
                 e.shape_arg, e.dirty, e.dirty_at_end ? " at the end" : "");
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  Case c;
  if (!parse(data, size, &c)) return 0;
  // The root is opened, and only what the listing serves is read in it.
  const std::string path = "/" + c.pattern;
  // Taken each time: libFuzzer's symbolizer keeps pipes of its own open.
  const int free_fd = answers_lowest_free_fd();
  fake::arm(&c.listing);
  errno = kStale;
  const int32_t got = GetSize(path.c_str());
  const int error = errno;
  fake::disarm();
  const Expected want = expected(c);
  if (got != want.result || (got == -1 && error != want.error) ||
      c.listing.lookups != want.lookups || (c.listing.reads > 0) != want.read)
    report(c, got, error, want);
  if (answers_lowest_free_fd() != free_fd) {
    std::fprintf(stderr, "descriptor left open by %s\n",
                 show(c.pattern).c_str());
    std::abort();
  }
  return 0;
}
