// The directory search of the Linux form: which entry a path or a pattern
// names, and what its size is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "host.h"
#include "temp_tree.h"

namespace {

class SearchRules : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(get_size_, nullptr); }

  int32_t size_of(const std::string &relative) {
    return get_size_(tree_.path(relative).c_str());
  }
  void link(const std::string &target, const std::string &relative) {
    ASSERT_EQ(symlink(target.c_str(), tree_.path(relative).c_str()), 0);
  }

  LoadedLibrary lib_;
  GetSizeFn get_size_ = lib_.get_size;
  TempTree tree_;
};

TEST_F(SearchRules, SmallestMatchingNameWins) {
  // Created out of order, so the directory's own order is unlikely sorted.
  for (const char *name : {"m5", "m2", "m9", "m1", "m7", "n0"})
    tree_.file(name, 100 + (name[1] - '0'));
  EXPECT_EQ(size_of("m*"), 101);
  EXPECT_EQ(size_of("*"), 101);
  EXPECT_EQ(size_of("?9"), 109);
  EXPECT_EQ(size_of("n*"), 100);
}

TEST_F(SearchRules, DotEntriesNeverReportedHiddenNamesAre) {
  tree_.dir("d");
  EXPECT_EQ(size_of("d/*"), -1);
  EXPECT_EQ(size_of("d/.*"), -1);
  EXPECT_EQ(size_of("d/.?"), -1);
  tree_.file("d/.hidden", 7);
  EXPECT_EQ(size_of("d/*"), 7);
  EXPECT_EQ(size_of("d/.*"), 7);
  // Only "." and ".." themselves are left out, not names that start so.
  tree_.dir("e");
  tree_.file("e/.a", 2);
  EXPECT_EQ(size_of("e/*"), 2);
  EXPECT_EQ(size_of("e/.?"), 2);
  tree_.file("e/..dots", 6);
  EXPECT_EQ(size_of("e/..*"), 6);
  EXPECT_EQ(size_of("e/*"), 6);  // '.' sorts before 'a'
}

TEST_F(SearchRules, OnlyStarAndQuestionMarkAreSpecial) {
  tree_.file("[ab].txt", 5);
  tree_.file("a.txt", 6);
  tree_.file("back\\slash", 8);
  EXPECT_EQ(size_of("[ab]*"), 5);
  EXPECT_EQ(size_of("[a]*"), -1);
  EXPECT_EQ(size_of("back\\*"), 8);
  EXPECT_EQ(size_of("A.*"), -1);  // case-sensitive
}

TEST_F(SearchRules, QuestionMarkIsOneCharacter) {
  tree_.file("\xC3\xA9.txt", 2);          // two-byte character
  tree_.file("\xF0\x9F\x98\x80.bin", 4);  // four-byte character
  tree_.file("\xFF\xFE.raw", 9);          // two stray bytes
  EXPECT_EQ(size_of("?.txt"), 2);
  EXPECT_EQ(size_of("??.txt"), -1);
  EXPECT_EQ(size_of("?.bin"), 4);
  EXPECT_EQ(size_of("??.raw"), 9);
  EXPECT_EQ(size_of("?.raw"), -1);
}

TEST_F(SearchRules, WildcardsBeforeTheLastComponentAreLiteral) {
  tree_.dir("d*r");
  tree_.dir("dxr");
  tree_.file("d*r/f", 3);
  tree_.file("dxr/f", 4);
  EXPECT_EQ(size_of("d*r/f"), 3);
  EXPECT_EQ(size_of("d?r/f"), -1);
  EXPECT_EQ(size_of("d*r/?"), 3);
  EXPECT_EQ(size_of("d*r/*"), 3);
}

TEST_F(SearchRules, LinksAreFollowedDanglingOnesStillExist) {
  const std::string target = tree_.file("target", 1234);
  const std::string too_long(NAME_MAX + 1, 'x');
  struct Case {
    const char *what;
    std::string target;
    const char *name;
    int32_t expected;
  };
  // A link stands for itself, with its own size (its target's length),
  // where its target cannot be there.
  const Case cases[] = {
      {"a target", target, "to_target", 1234},
      {"a missing target", "nowhere-at-all", "dangling", 14},
      {"a target below a file", target + "/below", "through_a_file",
       static_cast<int32_t>(target.size() + 6)},
      {"a loop", "loop", "loop", 4},
      {"a target name too long", too_long, "long_target", NAME_MAX + 1},
  };
  for (const Case &c : cases) {
    link(c.target, c.name);
    std::string pattern = c.name;
    pattern.back() = '?';
    EXPECT_EQ(size_of(c.name), c.expected) << c.what;
    EXPECT_EQ(size_of(pattern), c.expected) << c.what << ", as a pattern";
  }
}

TEST_F(SearchRules, PatternWithoutDirectoryUsesTheCurrentOne) {
  tree_.file("here.dat", 31);
  char previous[PATH_MAX];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(tree_.path().c_str()), 0);
  const int32_t bare = get_size_("*.dat");
  const int32_t dotted = get_size_("./*.dat");
  const int32_t root = get_size_("/here.da?");  // the root's, not this one's
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_EQ(bare, 31);
  EXPECT_EQ(dotted, 31);
  EXPECT_EQ(root, -1);
}

TEST_F(SearchRules, LongestNameAndDirectoryPartStillWork) {
  const std::string longest = "a" + std::string(NAME_MAX - 1, 'x');
  tree_.file(longest, 255);
  tree_.file("b", 1);
  EXPECT_EQ(size_of("a*"), 255);
  EXPECT_EQ(size_of("*"), 255);
  EXPECT_EQ(size_of(longest.substr(0, 100) + "*x"), 255);
  // A directory whose name just fits with its terminator, padded with
  // slashes, then the '/' before the pattern; and one byte more.
  const std::string dir = tree_.path();
  const std::string fits = dir + std::string(PATH_MAX - 1 - dir.size(), '/');
  EXPECT_EQ(get_size_((fits + "/b*").c_str()), 1);
  EXPECT_EQ(get_size_((fits + "//b*").c_str()), -1);
}

TEST_F(SearchRules, DirectoryPartTooLongIsAFailedSearch) {
  std::string path = tree_.path();
  while (path.size() <= PATH_MAX) path += "/.";
  EXPECT_EQ(get_size_((path + "/*").c_str()), -1);
  EXPECT_EQ(get_size_(path.c_str()), -1);
}

}  // namespace
