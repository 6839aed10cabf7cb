// Matching one directory entry's name against a final-component pattern.
#pragma once

#include <cstddef>

namespace getsize {

// Pattern and name are both read as characters: a valid UTF-8 sequence is
// one character, any other byte is one on its own. '*' matches any run of
// characters, none included; '?' exactly one; every other character only
// itself, byte for byte.
bool name_matches(const char *pattern, std::size_t pattern_len,
                  const char *name, std::size_t name_len);

// Length of the character that starts s: a whole valid UTF-8 sequence, or
// 1 for a byte that begins none. At least one byte is available.
std::size_t utf8_char_len(const unsigned char *s, std::size_t available);

}  // namespace getsize
