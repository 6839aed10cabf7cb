// The wildcard matcher on its own, no disk involved.
#include "name_match.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <new>
#include <string>

#include "answers.h"

namespace {

// Built where a UTF-8 continuation byte fills the memory past what the
// pattern writes, as an earlier call's longer pattern leaves it on the
// stack: a read past the pattern's end would join its last byte to them.
bool name_matches(const char *pattern, std::size_t pattern_len,
                  const char *name, std::size_t name_len) {
  alignas(
      getsize::NamePattern) unsigned char storage[sizeof(getsize::NamePattern)];
  std::memset(storage, 0xA9, sizeof storage);
  const auto *built = new (storage) getsize::NamePattern(pattern, pattern_len);
  return built->matches(name, name_len);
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
    // Names shorter than what the pattern fixes after its stars.
    {"*?a", "a", false},
    {"*a*a", "ba", false},
    {"*x*.txt", "abc.txt", false},
    {"aa*a*", "aab", false},
    // The edges of each UTF-8 length: lowest and highest valid sequence...
    {"?", "\xC2\x80", true},
    {"?", "\xDF\xBF", true},
    {"?", "\xE0\xA0\x80", true},
    {"?", "\xEF\xBF\xBF", true},
    {"?", "\xEF\xBF\xBD", true},
    {"?", "\xED\x9F\xBF", true},  // last before the surrogates
    {"?", "\xF0\x90\x80\x80", true},
    {"?", "\xF4\x8F\xBF\xBF", true},
    // ...and just outside: overlong, surrogate, beyond U+10FFFF, no lead.
    {"??", "\xC0\x80", true},
    {"?", "\xC0\x80", false},
    {"??", "\xC1\xBF", true},
    {"???", "\xE0\x9F\xBF", true},
    {"??", "\xE0\x9F\xBF", false},
    {"????", "\xF0\x8F\xBF\xBF", true},
    {"?", "\xF0\x8F\xBF\xBF", false},
    {"???", "\xED\xA0\x80", true},
    {"???", "\xED\xBF\xBF", true},
    {"?", "\xED\xBF\xBF", false},
    {"????", "\xF4\x90\x80\x80", true},
    {"????", "\xF5\x80\x80\x80", true},
    {"?", "\xF5\x80\x80\x80", false},
    // F8 and up are no lead, even where their low bits would decode to a
    // code point in range.
    {"????", "\xF8\x90\x80\x80", true},
    {"?", "\xF8\x90\x80\x80", false},
    {"*\x93*", "\xFB\x93\x92\x96", true},
    {"??", "\x80\xBF", true},
    // A bad continuation at each place ends the sequence before it.
    {"??", "\xC3\x7F", true},
    {"??", "\xC3\xC0", true},
    {"???", "\xE2\x28\xA1", true},
    {"???", "\xE2\x82\x28", true},
    {"???", "\xE2\x82\xC0", true},
    {"??", "\xE2\x82\xC0", false},
    {"???", "\xE2\x82\x7F", true},
    {"?", "\xE2\x82\x7F", false},
    {"????", "\xF0\x9F\x98\x28", true},
    {"??", "\xF0\x9F\x98\x28", false},
    // Cut short by the end of the name: each byte a character.
    {"???", "\xF0\x9F\x98", true},
    {"?", "\xF0\x9F\x98", false},
    {"a?", "a\xC3", true},
    {"a?", "a\xE2\x82", false},
    // Backtracking where the name or the tail is not ASCII, which the
    // ASCII-tail shortcut never sees.
    {"*\xC3\xA9",
     "\xC3\xA9"
     "a",
     false},
    {"*?", "a\xC3\xA9", true},
    {"a*?", "aa\xC3\xA9", true},
    {"*\x80", "a\xC3\x80", false},  // C3 80 is one character
    {"?*?", "\xC3\x80", false},
    {"\xC3*", "\xC3\xA9", false},  // a stray byte is not a prefix of one
    {"*\xC3", "\xC3", true},       // nor a character with what follows
    {"a?\xC3", "ab\xC3", true},
    {"*.txt", "notes.\xC3\xA9", false},
    {"*\xC3\xA9*\xC3\xA9", "x\xC3\xA9y\xC3\xA9z\xC3\xA9", true},
    {"*\xC3\xA9?\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true},
    {"*a\xC3\xA9", "aa\xC3\xA9", true},
    {"*ab\xC3\xA9", "aab\xC3\xA9", true},
    {"*ab\xC3\xA9", "abab\xC3\xA9", true},
};

TEST(NameMatch, Table) {
  for (const MatchCase &c : kCases)
    EXPECT_EQ(name_matches(c.pattern, std::strlen(c.pattern), c.name,
                           std::strlen(c.name)),
              c.matches)
        << "pattern '" << c.pattern << "' name '" << c.name << "'";
}

// The table itself, against the slow reference: a wrong row tests nothing.
TEST(NameMatch, TableAgreesWithTheReference) {
  for (const MatchCase &c : kCases)
    EXPECT_EQ(answers_match(c.pattern, std::strlen(c.pattern), c.name,
                            std::strlen(c.name)) != 0,
              c.matches)
        << "pattern '" << c.pattern << "' name '" << c.name << "'";
}

TEST(NameMatch, LongNamesStayLinearEnough) {
  // Backtracking resumes after the latest '*' only, never re-tries earlier.
  // A tail that is not ASCII keeps the shortcut out, so the general
  // matcher backtracks through the whole name.
  const std::string name(255, 'a');
  const std::string pattern = "*a*a*a*a*a*a*a*a*\xC3\xA9";
  EXPECT_FALSE(
      name_matches(pattern.data(), pattern.size(), name.data(), name.size()));
}

// The name ends at its length, whatever bytes follow it in memory: the
// ASCII-tail shortcut hands the general matcher a cut name.
TEST(NameMatch, BytesPastTheLengthJoinNoCharacter) {
  EXPECT_TRUE(getsize::NamePattern("\xC3x", 1).matches("\xC3\xA9", 1));
  EXPECT_TRUE(getsize::NamePattern("?", 1).matches("\xC3\xA9", 1));
}

// A run of '*' is one '*'; a pattern needing more bytes than any name
// holds matches nothing, however many '*' it has.
TEST(NameMatch, StarRunsAndPatternsLongerThanAnyName) {
  const std::string run(100000, '*');
  const std::string max(NAME_MAX, 'a');
  // NAME_MAX literals with a '*' before, between and after them: the most
  // a kept pattern holds, 511 bytes, whatever each run's length.
  std::string kept_most = "*";
  for (int i = 0; i < NAME_MAX; ++i) kept_most += "a*";
  struct Case {
    std::string pattern, name;
    bool matches;
  };
  const Case cases[] = {
      {run, "", true},
      {run + "b", "ab", true},
      {"a" + run + "b" + run, "axxbyy", true},
      {run + "a" + run + "a", "aab", false},
      {run + "\xC3\xA9" + run, "x\xC3\xA9y", true},
      {max, max, true},
      {run + max + run, max, true},
      {std::string(NAME_MAX, '?'), max, true},
      {max + "a", max + "a", false},
      {run + max + "a" + run, max + "a", false},
      {std::string(NAME_MAX + 1, '?') + run, max + "a", false},
      {kept_most, max, true},
      {"*" + kept_most, max, true},
      {kept_most + run, std::string(NAME_MAX - 1, 'a') + "b", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(name_matches(c.pattern.data(), c.pattern.size(), c.name.data(),
                           c.name.size()),
              c.matches)
        << c.pattern.size() << "-byte pattern, name " << c.name.substr(0, 8);
}

}  // namespace
