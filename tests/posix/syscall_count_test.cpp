// How many system calls one GetSize call makes, counted by strace.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"
#include "strace_calls.h"
#include "temp_tree.h"

namespace {

struct Counts {
  int total = 0;
  int stats = 0;  // stat-family calls
  int reads = 0;  // getdents64
  int closes = 0;
  int seeks = 0;  // lseek, the rewind for a fresh read
};

// The probe and the library run from copies in the tree, modes set here,
// since the build tree may lie where another user cannot reach; the
// folder's name holds what a command line pasted together would break on.
Counts trace_one_call(const TempTree &tree, const std::string &path,
                      bool as_nobody = false) {
  const std::string bin = tree.dir("it's a folder \u00e9");
  TempTree::open_to_all(bin);
  std::vector<std::string> probe;
  for (const std::filesystem::path built : {SYSCALL_PROBE, GETSIZE_LIBRARY}) {
    const std::string copy = bin + "/" + built.filename().string();
    std::filesystem::copy_file(
        built, copy, std::filesystem::copy_options::overwrite_existing);
    TempTree::open_to_all(copy);
    probe.push_back(copy);
  }
  probe.push_back(path);
  if (as_nobody) probe.push_back("nobody");
  // LeakSanitizer cannot run under ptrace; it has nothing to find there.
  const strace::Calls calls = strace::between_markers(
      probe, bin + "/strace.log", {"ASAN_OPTIONS=detect_leaks=0"});
  EXPECT_TRUE(calls.traced) << "strace of " << probe[0] << " on " << path;
  return {calls.total, calls.naming("stat"), calls.named("getdents64"),
          calls.named("close"), calls.named("lseek")};
}

class SyscallCount : public ::testing::Test {
 protected:
  void SetUp() override {
    if (run::program({"sh", "-c", "command -v strace >/dev/null"}) != 0)
      GTEST_SKIP() << "strace is not installed";
  }
};

TEST_F(SyscallCount, EachKindOfPathCostsWhatItMust) {
  TempTree tree;
  tree.file("file", 10);
  for (int i = 0; i < 50; ++i) tree.file("many" + std::to_string(i), i);
  ASSERT_EQ(symlink(tree.path("file").c_str(), tree.path("link").c_str()), 0);

  struct Case {
    const char *path;
    int total;  // -1: not fixed
    int stats;
    int reads;  // -1: not fixed
    int closes;
  };
  const Case cases[] = {
      {"file", 1, 1, 0, 0},
      {"missing", 1, 1, 0, 0},
      {"link", 2, 2, 0, 0},
      {"many*", -1, 1, -1, 1},
      {"many1?", -1, 1, -1, 1},
      {"none*", -1, 0, -1, 1},
      // Nothing was opened, so nothing is read or closed.
      {"nodir/*", 1, 0, 0, 0},
  };
  for (const Case &c : cases) {
    const Counts got = trace_one_call(tree, tree.path(c.path));
    if (c.total >= 0) EXPECT_EQ(got.total, c.total) << c.path;
    EXPECT_EQ(got.stats, c.stats) << c.path;
    if (c.reads >= 0) EXPECT_EQ(got.reads, c.reads) << c.path;
    EXPECT_EQ(got.closes, c.closes) << c.path;
  }
}

// A stat refused for want of search permission ends the search: the reads
// of the listing up to its end, the one stat, close; no rewind, no reading
// on. (Not a total: a sanitizer's runtime maps memory of its own meanwhile.)
TEST_F(SyscallCount, RefusedStatEndsTheSearch) {
  TempTree tree(TempTree::ForAnotherUser{});
  tree.dir("listed");
  for (const char *name : {"a", "b", "c"})
    tree.file("listed/" + std::string(name), 1);
  ASSERT_EQ(chmod(tree.path("listed").c_str(), 0644), 0);  // read, no search
  const Counts got = trace_one_call(tree, tree.path("listed/*"), true);
  chmod(tree.path("listed").c_str(), 0755);
  EXPECT_EQ(got.stats, 1);
  EXPECT_EQ(got.reads, 2);
  EXPECT_EQ(got.closes, 1);
  EXPECT_EQ(got.seeks, 0);
}

// A directory takes as many reads as its listing fills buffers: a record
// is its name, a 19-byte header and a terminator, in steps of 8 bytes.
TEST_F(SyscallCount, ReadsGrowWithTheListingOnly) {
  TempTree tree;
  std::size_t listing = 2 * 24;  // "." and ".."
  for (int i = 0; i < 400; ++i) {
    const std::string name = "entry-number-" + std::to_string(i);
    tree.file(name, 1);
    listing += (19 + name.size() + 1 + 7) / 8 * 8;
  }
  const Counts got = trace_one_call(tree, tree.path("entry-*"));
  // Full buffers of PATH_MAX bytes, the one partly filled and the end.
  const int least = static_cast<int>(listing / PATH_MAX) + 2;
  EXPECT_GE(got.reads, least - 1);
  EXPECT_LE(got.reads, least);
}

}  // namespace
