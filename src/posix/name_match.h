// Matching directory entries' names against a final-component pattern.
#pragma once

#include <limits.h>
#include <stddef.h>

namespace getsize {

// Pattern and name are both read as characters: a valid UTF-8 sequence is
// one character, any other byte is one on its own. '*' matches any run of
// characters, none included; '?' exactly one; every other character only
// itself, byte for byte.
//
// The pattern is looked at once, here, so that a scan of a large directory
// rejects most names after a byte or two. It is kept with each run of '*'
// as one, so that a long run costs what one does; a pattern that needs
// more than NAME_MAX bytes of a name matches nothing and is not kept.
class NamePattern {
 public:
  NamePattern(const char *pattern, size_t len);
  bool matches(const char *name, size_t len) const;
  // False when no name a directory can hold would match.
  bool can_match() const { return min_name_len_ <= NAME_MAX; }

 private:
  bool general_match(const char *name, size_t name_len,
                     size_t pattern_len) const;

  // NAME_MAX bytes besides '*', and a '*' before, between and after them.
  char pattern_[2 * NAME_MAX + 1];
  size_t len_;
  size_t min_name_len_;  // every literal byte, one per '?'
  size_t max_name_len_;  // without '*': up to four bytes per '?'
  size_t head_len_;      // literal bytes before the first wildcard
  size_t ascii_tail_;    // ASCII-only part after the last '*', or 0
};

}  // namespace getsize
