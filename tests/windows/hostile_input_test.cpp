// Odd and hostile paths under a real Windows loader: each gives -1 or the
// entry's real size, and leaves no handle open.
#define WIN32_LEAN_AND_MEAN
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "host.h"
#include "temp_tree.h"

namespace {

struct OddCase {
  const char *label;
  std::string path;
  int64_t real_size;  // the entry's size when the search accepts the path
};

TEST(HostileInput, OddPathsTable) {
  TempTree tree;
  tree.dir("d");
  const std::string inner = tree.file("d\\inner", 4);
  tree.file("a", 3);
  LoadedLibrary lib;
  GetSizeFn get_size = lib.get_size;
  ASSERT_NE(get_size, nullptr);

  std::string long_path = tree.path();
  while (long_path.size() <= MAX_PATH) long_path += "\\segment";
  const std::string huge(64 * 1024, 'a');

  const long before = host::open_resources();
  const OddCase cases[] = {
      {"empty", "", -1},
      {"longer than MAX_PATH", long_path + "\\a", -1},
      {"64 KiB", huge, -1},
      {"device NUL", "NUL", 0},
      {"device CON", "CON", 0},
      {"long-path prefix", "\\\\?\\" + tree.path("a"), 3},
      {"wildcard in a directory", tree.path("?\\inner"), 4},
      {"star in a directory", tree.path("*\\inner"), 4},
      {"trailing separator", tree.path("d\\"), 0},
      // The search lists "." first, a directory of size 0.
      {"only a star", tree.path("d\\*"), 0},
      {"control characters", tree.path("a\x01\x02"), -1},
      {"not ANSI text", tree.path("\xFF\xFE"), -1},
  };
  for (const OddCase &c : cases) {
    const int32_t got = get_size(c.path.c_str());
    EXPECT_TRUE(got == -1 || got == c.real_size) << c.label << ": " << got;
  }
  EXPECT_EQ(get_size(nullptr), -1);
  EXPECT_EQ(host::open_resources(), before);
}

}  // namespace
