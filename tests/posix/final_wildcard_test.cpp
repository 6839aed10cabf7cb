// Telling a pattern from a plain path, byte by byte. The scan reads whole
// aligned blocks, so every case runs at every alignment, and at the edges
// of a page whose neighbours cannot be read.
#include "final_wildcard.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

bool reference(const char *path) {
  const char *slash = std::strrchr(path, '/');
  return std::strpbrk(slash ? slash + 1 : path, "*?") != nullptr;
}

// Room for a path at each of the 16 places in an aligned block, amid bytes
// that would change the answer if the scan took them for part of it.
class Placed {
 public:
  const char *at(int offset, const std::string &path) {
    // Through the block after the one that holds the terminator.
    const std::size_t end = offset + path.size() + 1 + 16;
    for (std::size_t i = 0; i < end; ++i) buf_[i] = "*\0/?"[i % 4];
    char *p = buf_ + offset;
    std::memcpy(p, path.c_str(), path.size() + 1);
    return p;
  }

 private:
  alignas(16) char buf_[16 + 256 + 16];
};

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
  Placed placed;
  for (const Case &c : cases)
    for (int offset = 0; offset < 16; ++offset)
      EXPECT_EQ(getsize::has_final_wildcard(placed.at(offset, c.path)),
                c.pattern)
          << '"' << c.path << "\" at offset " << offset;
}

// One odd byte among plain ones: each value, at each place in paths of up
// to three blocks, at each alignment.
TEST(FinalWildcard, EveryByteAtEveryPlace) {
  Placed placed;
  for (int len = 1; len <= 40; ++len)
    for (int pos = 0; pos < len; ++pos)
      for (int byte = 1; byte < 256; ++byte) {
        std::string path(len, 'a');
        path[pos] = static_cast<char>(byte);
        for (int offset = 0; offset < 16; ++offset) {
          const char *p = placed.at(offset, path);
          ASSERT_EQ(getsize::has_final_wildcard(p), reference(p))
              << "byte " << byte << " at " << pos << " of " << len
              << ", offset " << offset;
        }
      }
}

// The last mark decides: every order of a slash and a wildcard, in the same
// block or in different ones.
TEST(FinalWildcard, TwoMarksInEitherOrder) {
  const char marks[] = {'/', '*', '?'};
  Placed placed;
  constexpr int kLen = 40;
  for (int first = 0; first < kLen; ++first)
    for (int second = first + 1; second < kLen; ++second)
      for (char a : marks)
        for (char b : marks) {
          std::string path(kLen, 'x');
          path[first] = a;
          path[second] = b;
          for (int offset = 0; offset < 16; ++offset) {
            const char *p = placed.at(offset, path);
            ASSERT_EQ(getsize::has_final_wildcard(p), reference(p))
                << path << " at offset " << offset;
          }
        }
}

// Paths that end on a page's last byte, or start on its first, with pages
// that fault on either side: a read past them would crash here.
TEST(FinalWildcard, StaysInsideItsPage) {
  const long page = sysconf(_SC_PAGESIZE);
  char *map = static_cast<char *>(
      mmap(nullptr, 3 * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(map, MAP_FAILED);
  char *middle = map + page;
  ASSERT_EQ(mprotect(middle, page, PROT_READ | PROT_WRITE), 0);
  const std::string samples[] = {"plain", "dir/x*", "*/name", "?"};
  for (const std::string &sample : samples)
    for (int len = 0; len <= 64; ++len) {
      std::string path;
      while (static_cast<int>(path.size()) < len) path += sample;
      path.resize(len);
      char *at_end = middle + page - 1 - len;
      std::memcpy(at_end, path.c_str(), len + 1);
      EXPECT_EQ(getsize::has_final_wildcard(at_end), reference(at_end)) << path;
      std::memcpy(middle, path.c_str(), len + 1);
      EXPECT_EQ(getsize::has_final_wildcard(middle), reference(middle)) << path;
    }
  munmap(map, 3 * page);
}

}  // namespace
