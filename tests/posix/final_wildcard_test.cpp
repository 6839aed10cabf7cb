// Telling a pattern from a plain path: only a '*' or '?' after the last '/'
// makes one.
#include "final_wildcard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

bool wildcard(char c) { return c == '*' || c == '?'; }

TEST(FinalWildcard, Table) {
  struct Case {
    const char *path;
    bool pattern;
  };
  const Case cases[] = {
      {"", false},
      {"a", false},
      {"*", true},
      {"?", true},
      {"/", false},
      {"/*", true},
      {"a/b", false},
      {"a*/b", false},
      {"a*/b*", true},
      {"a?/b", false},
      {"dir*/", false},
      {"a/b*", true},
      {"a/*b", true},
      {"/x/y?", true},
      {"*/?/*/plain", false},
      {"/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/z/*.log", true},
      {"/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/z*/file", false},
      {"no/wildcard/anywhere/in/a/path/longer/than/two/blocks", false},
      {"\xff\x80*", true},
  };
  for (const Case &c : cases)
    EXPECT_EQ(getsize::has_final_wildcard(c.path), c.pattern)
        << '"' << c.path << '"';
}

// Where a path lies in its 16-byte blocks, and what shares them: the scan
// reads whole aligned blocks.
class Placed {
 public:
  // `path` at `offset` past a 16-byte boundary, `fill` before and after it.
  const char *place(const std::string &path, int offset, char fill) {
    std::memset(bytes_, fill, sizeof bytes_);
    std::memcpy(bytes_ + offset, path.c_str(), path.size() + 1);
    return bytes_ + offset;
  }

 private:
  alignas(16) char bytes_[80];
};

// One odd byte among plain ones: each value, at each place in paths of up
// to 40 bytes, at each of the 16 places in a block, with a wildcard or a
// NUL on either side. Only a wildcard makes a pattern ('/' leaves a plain
// name).
TEST(FinalWildcard, EveryByteAtEveryPlace) {
  Placed placed;
  for (int len = 1; len <= 40; ++len)
    for (int pos = 0; pos < len; ++pos)
      for (int byte = 1; byte < 256; ++byte) {
        std::string path(len, 'a');
        path[pos] = static_cast<char>(byte);
        for (int offset = 0; offset < 16; ++offset)
          for (char fill : {'*', '\0'})
            ASSERT_EQ(
                getsize::has_final_wildcard(placed.place(path, offset, fill)),
                wildcard(static_cast<char>(byte)))
                << "byte " << byte << " at " << pos << " of " << len
                << ", offset " << offset << ", fill " << int{fill};
      }
}

// The last mark decides: every order of a slash and a wildcard, near each
// other or far apart, at each place in a block.
TEST(FinalWildcard, TwoMarksInEitherOrder) {
  const char marks[] = {'/', '*', '?'};
  constexpr int kLen = 40;
  Placed placed;
  for (int first = 0; first < kLen; ++first)
    for (int second = first + 1; second < kLen; ++second)
      for (char a : marks)
        for (char b : marks) {
          std::string path(kLen, 'x');
          path[first] = a;
          path[second] = b;
          for (int offset = 0; offset < 16; ++offset)
            ASSERT_EQ(
                getsize::has_final_wildcard(placed.place(path, offset, '*')),
                wildcard(b))
                << path << " at offset " << offset;
        }
}

}  // namespace
