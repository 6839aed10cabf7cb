// Wildcard matching over characters, with one backtracking point.
#include "name_match.h"

#include <stdint.h>
#include <string.h>

namespace getsize {
namespace {

// Length of the character that starts s: a whole valid UTF-8 sequence, or
// 1 for a byte that begins none. At least one byte is available.
size_t utf8_char_len(const unsigned char *s, size_t available) {
  const unsigned lead = s[0];
  size_t len;
  unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (lead < 0xC2) return 1;      // ASCII, continuation or overlong lead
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
  for (size_t i = 2; i < len; ++i)
    if (s[i] < 0x80 || s[i] > 0xBF) return 1;
  return len;
}

inline bool is_wildcard(char c) { return c == '*' || c == '?'; }

inline size_t char_len(const char *s, size_t available) {
  const auto *u = reinterpret_cast<const unsigned char *>(s);
  return u[0] < 0x80 ? 1 : utf8_char_len(u, available);
}

inline bool same_bytes(const char *a, const char *b, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

NamePattern::NamePattern(const char *pattern, size_t len)
    : len_(0),
      min_name_len_(0),
      max_name_len_(0),
      head_len_(0),
      ascii_tail_(0) {
  size_t last_star = SIZE_MAX;
  for (size_t i = 0; i < len; ++i) {
    const char c = pattern[i];
    if (c == '*') {
      if (len_ > 0 && pattern_[len_ - 1] == '*') continue;
      last_star = len_;
    } else if (++min_name_len_ > NAME_MAX) {
      max_name_len_ = 0;  // every length is out of range
      return;
    } else {
      max_name_len_ += c == '?' ? 4 : 1;
    }
    pattern_[len_++] = c;
  }
  while (head_len_ < len_ && !is_wildcard(pattern_[head_len_])) ++head_len_;
  if (last_star == SIZE_MAX) return;
  max_name_len_ = SIZE_MAX;
  ascii_tail_ = len_ - last_star - 1;
  for (size_t i = last_star + 1; i < len_; ++i)
    if (static_cast<unsigned char>(pattern_[i]) >= 0x80) ascii_tail_ = 0;
}

bool NamePattern::matches(const char *name, size_t len) const {
  // Cheap tests first; in a large directory they settle nearly every name.
  if (len < min_name_len_ || len > max_name_len_) return false;
  if (!same_bytes(name, pattern_, head_len_)) return false;
  if (ascii_tail_ == 0) return general_match(name, len, len_);

  // After the last '*' the pattern has a fixed length while the name's end
  // is ASCII too, so it can only match the name's last bytes; the '*'
  // then takes up whatever is left before them.
  const char *tail = pattern_ + len_ - ascii_tail_;
  const char *end = name + len - ascii_tail_;
  // Compared from the end: an ASCII byte is a character of its own, so a
  // mismatch among ASCII bytes at the end is final.
  for (size_t i = ascii_tail_; i-- > 0;) {
    if (static_cast<unsigned char>(end[i]) >= 0x80)
      return general_match(name, len, len_);
    if (tail[i] != end[i] && tail[i] != '?') return false;
  }
  return general_match(name, len - ascii_tail_, len_ - ascii_tail_);
}

// Every position visited is a character boundary of both strings, so this
// is the classic glob over an alphabet of characters, where resuming after
// the latest '*' is enough: an earlier '*' could only cover less.
bool NamePattern::general_match(const char *name, size_t name_len,
                                size_t pattern_len) const {
  const char *pattern = pattern_;
  size_t p = 0, n = 0;
  size_t star_p = 0, star_n = 0;
  bool have_star = false;
  while (n < name_len) {
    if (p < pattern_len) {
      const char c = pattern[p];
      if (c == '*') {
        if (++p == pattern_len) return true;  // a final '*' takes the rest
        have_star = true;
        star_p = p;
        star_n = n;
        continue;
      }
      const size_t nl = char_len(name + n, name_len - n);
      if (c == '?') {
        ++p;
        n += nl;
        continue;
      }
      const size_t pl = char_len(pattern + p, pattern_len - p);
      if (pl == nl && same_bytes(pattern + p, name + n, pl)) {
        p += pl;
        n += nl;
        continue;
      }
    }
    if (!have_star) return false;
    star_n += char_len(name + star_n, name_len - star_n);
    // What follows the '*' (never the pattern's end: a final '*' has
    // matched) can only start where its first byte is; an ASCII byte always
    // starts a character, so jumping there skips nothing.
    const unsigned char next = static_cast<unsigned char>(pattern[star_p]);
    if (next < 0x80 && !is_wildcard(static_cast<char>(next))) {
      const void *at = memchr(name + star_n, next, name_len - star_n);
      if (!at) return false;
      star_n = static_cast<size_t>(static_cast<const char *>(at) - name);
    }
    n = star_n;
    p = star_p;
  }
  while (p < pattern_len && pattern[p] == '*') ++p;
  return p == pattern_len;
}

}  // namespace getsize
