// The wildcard matcher on its own, no disk involved.
#include "name_match.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

bool name_matches(const char *pattern, std::size_t pattern_len,
                  const char *name, std::size_t name_len) {
  return getsize::NamePattern(pattern, pattern_len).matches(name, name_len);
}

struct MatchCase {
  const char *pattern;
  const char *name;
  bool matches;
};

const MatchCase kCases[] = {
    {"*", "", true},
    {"*", "anything", true},
    {"**", "x", true},
    {"?", "", false},
    {"?", "a", true},
    {"?", "ab", false},
    {"a*b", "ab", true},
    {"a*b", "axxb", true},
    {"a*b", "axxbc", false},
    {"a*b*c", "abxbxc", true},
    {"*.txt", "notes.txt.bak", false},
    {"*.txt", "notes.bak.txt", true},
    {"*a*a*a", "aaaa", true},
    {"*a*a*a", "aab", false},
    {"abc", "abc", true},
    {"abc", "ABC", false},
    {"[ab]", "a", false},
    {"[ab]", "[ab]", true},
    {"\\*", "\\x", true},
    {"x\\?", "x\\y", true},
    // '?' takes a whole UTF-8 character: 2, 3 and 4 bytes.
    {"?", "\xC3\xA9", true},
    {"??", "\xC3\xA9", false},
    {"?", "\xE2\x82\xAC", true},
    {"?", "\xF0\x9F\x98\x80", true},
    {"a?c", "a\U0001F600c", true},
    // Bytes that are not valid UTF-8 count one each.
    {"?", "\xFF", true},
    {"??", "\xC3\x28", true},       // lead byte without its continuation
    {"??", "\xE0\x80\x80", false},  // overlong: three stray bytes
    {"???", "\xE0\x80\x80", true},
    {"??", "\xED\xA0\x80", false},     // surrogate: three stray bytes
    {"?", "\xF4\x90\x80\x80", false},  // beyond U+10FFFF
    {"?", "\xE2\x82", false},          // truncated sequence: two stray bytes
    {"??", "\xE2\x82", true},
    // '*' covers whole characters: three 3-byte characters are not four.
    {"*???", "\xE2\x82\xAC\xE2\x82\xAC", false},
    {"*??", "\xE2\x82\xAC\xE2\x82\xAC", true},
    {"*ab?", "xab\xC3\xA9", true},  // '?' at the end takes two bytes
    {"*a?c", "\u00E9a\u00E9c", true},
    {"*.d?t", "x.dat", true},
    {"*.d?t", "x.dat.dat", true},
    {"*.d?t", "x.dart", false},
    {"a*b*.c", "ab.c", true},
    {"a*b*.c", "a.c", false},
    {"\xC3\xA9*", "\xC3\xA9t\xC3\xA9", true},
    {"*\xC3\xA9", "\xC3\xA9t\xC3\xA9", true},
};

TEST(NameMatch, Table) {
  for (const MatchCase &c : kCases)
    EXPECT_EQ(name_matches(c.pattern, std::strlen(c.pattern), c.name,
                           std::strlen(c.name)),
              c.matches)
        << "pattern '" << c.pattern << "' name '" << c.name << "'";
}

TEST(NameMatch, LongNamesStayLinearEnough) {
  // Backtracking resumes after the latest '*' only, never re-tries earlier.
  const std::string name(255, 'a');
  const std::string pattern = "*a*a*a*a*a*a*a*a*b";
  EXPECT_FALSE(
      name_matches(pattern.data(), pattern.size(), name.data(), name.size()));
}

}  // namespace
