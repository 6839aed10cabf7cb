// Wildcard matching over characters, with one backtracking point.
#include "name_match.h"

#include <cstring>

namespace getsize {

std::size_t utf8_char_len(const unsigned char *s, std::size_t available) {
  const unsigned lead = s[0];
  std::size_t len;
  unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 1;  // continuation byte or overlong lead
  if (lead < 0xE0) {
    len = 2;
  } else if (lead < 0xF0) {
    len = 3;
    if (lead == 0xE0) lo = 0xA0;  // overlong
    if (lead == 0xED) hi = 0x9F;  // surrogates
  } else if (lead < 0xF5) {
    len = 4;
    if (lead == 0xF0) lo = 0x90;  // overlong
    if (lead == 0xF4) hi = 0x8F;  // beyond U+10FFFF
  } else {
    return 1;
  }
  if (available < len) return 1;
  if (s[1] < lo || s[1] > hi) return 1;
  for (std::size_t i = 2; i < len; ++i)
    if (s[i] < 0x80 || s[i] > 0xBF) return 1;
  return len;
}

namespace {

inline std::size_t char_len(const char *s, std::size_t available) {
  const auto *u = reinterpret_cast<const unsigned char *>(s);
  return u[0] < 0x80 ? 1 : utf8_char_len(u, available);
}

}  // namespace

// Every position visited is a character boundary of both strings, so this
// is the classic glob over an alphabet of characters, where resuming after
// the latest '*' is enough: an earlier '*' could only cover less.
bool name_matches(const char *pattern, std::size_t pattern_len,
                  const char *name, std::size_t name_len) {
  std::size_t p = 0, n = 0;
  std::size_t star_p = 0, star_n = 0;
  bool have_star = false;
  while (n < name_len) {
    if (p < pattern_len) {
      const char c = pattern[p];
      if (c == '*') {
        have_star = true;
        star_p = ++p;
        star_n = n;
        continue;
      }
      const std::size_t nl = char_len(name + n, name_len - n);
      if (c == '?') {
        ++p;
        n += nl;
        continue;
      }
      const std::size_t pl = char_len(pattern + p, pattern_len - p);
      if (pl == nl && std::memcmp(pattern + p, name + n, pl) == 0) {
        p += pl;
        n += nl;
        continue;
      }
    }
    if (!have_star) return false;
    star_n += char_len(name + star_n, name_len - star_n);
    n = star_n;
    p = star_p;
  }
  while (p < pattern_len && pattern[p] == '*') ++p;
  return p == pattern_len;
}

}  // namespace getsize
