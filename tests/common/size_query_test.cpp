// What GetSize answers, through the export a host finds by name.
#include <gtest/gtest.h>

#include "host.h"
#include "temp_tree.h"

namespace {

constexpr uint64_t GiB = uint64_t{1} << 30;

class SizeQuery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    library_ = host::load();
    ASSERT_NE(library_, nullptr);
    get_size_ = host::find(library_, "GetSize");
    ASSERT_NE(get_size_, nullptr);
  }
  static void TearDownTestSuite() { host::unload(library_); }

  static void *library_;
  static GetSizeFn get_size_;
  TempTree tree_;
};

void *SizeQuery::library_ = nullptr;
GetSizeFn SizeQuery::get_size_ = nullptr;

struct SizeCase {
  const char *name;
  uint64_t size;
  int32_t expected;
};

// Below 4 GiB - 1 the low 32 bits read as signed; from there on -2, so -1
// only ever means "not found".
const SizeCase kSizes[] = {
    {"empty", 0, 0},
    {"small", 1234, 1234},
    {"largest_positive", (uint64_t{1} << 31) - 1, INT32_MAX},
    {"two_gib", 2 * GiB, INT32_MIN},
    {"three_gib", 3 * GiB, static_cast<int32_t>(3 * GiB - 4 * GiB)},
    {"four_gib_minus_two", 4 * GiB - 2, -2},
    {"four_gib_minus_one", 4 * GiB - 1, -2},
    {"four_gib", 4 * GiB, -2},
    {"five_gib", 5 * GiB, -2},
};

TEST_F(SizeQuery, FileSizesFollowTheResultRules) {
  for (const SizeCase &c : kSizes) {
    const std::string path = tree_.file(c.name, c.size);
    EXPECT_EQ(get_size_(path.c_str()), c.expected) << c.name;
  }
}

TEST_F(SizeQuery, MissingEntriesAndNullAreNotFound) {
  tree_.file("present", 5);
  EXPECT_EQ(get_size_(tree_.path("absent").c_str()), -1);
  EXPECT_EQ(get_size_(tree_.path("absent/present").c_str()), -1);
  EXPECT_EQ(get_size_(tree_.path("no*match").c_str()), -1);
  EXPECT_EQ(get_size_(nullptr), -1);
}

TEST_F(SizeQuery, DirectoryReportsWhatTheSearchReports) {
  const std::string dir = tree_.dir("sub");
  tree_.file("sub/inside", 10);
  EXPECT_EQ(get_size_(dir.c_str()), host::platform_size(dir));
}

TEST_F(SizeQuery, PatternWithOneMatchReportsIt) {
  tree_.file("alpha.dat", 11);
  tree_.file("beta.txt", 22);
  EXPECT_EQ(get_size_(tree_.path("*.txt").c_str()), 22);
  EXPECT_EQ(get_size_(tree_.path("al?ha.*").c_str()), 11);
}

// Which of them is the platform's rule; both forms have tests of their own.
TEST_F(SizeQuery, PatternWithSeveralMatchesReportsOneOfThem) {
  tree_.file("one.log", 100);
  tree_.file("two.log", 200);
  tree_.file("three.log", 300);
  const int32_t got = get_size_(tree_.path("*.log").c_str());
  EXPECT_TRUE(got == 100 || got == 200 || got == 300) << got;
}

}  // namespace
