// How many system calls one GetSize call makes, counted by strace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "temp_tree.h"

namespace {

struct Counts {
  int total = 0;
  int stats = 0;  // stat-family calls
};

Counts trace_one_call(const TempTree &tree, const std::string &path) {
  const std::string log = tree.path("strace.log");
  // LeakSanitizer cannot run under ptrace; it has nothing to find there.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o '" +
                              log + "' " + SYSCALL_PROBE + " '" +
                              GETSIZE_LIBRARY + "' '" + path + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(log);
  Counts counts;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.find("close(-1000)") != std::string::npos) {
      inside = true;
    } else if (line.find("close(-1001)") != std::string::npos) {
      break;
    } else if (inside) {
      ++counts.total;
      if (line.find("stat") != std::string::npos) ++counts.stats;
    }
  }
  return counts;
}

TEST(SyscallCount, EachKindOfPathCostsWhatItMust) {
  if (std::system("command -v strace >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "strace is not installed";
  TempTree tree;
  tree.file("file", 10);
  for (int i = 0; i < 50; ++i) tree.file("many" + std::to_string(i), i);
  ASSERT_EQ(symlink(tree.path("file").c_str(), tree.path("link").c_str()), 0);

  struct Case {
    const char *path;
    int total;  // -1: not fixed
    int stats;
  };
  const Case cases[] = {
      {"file", 1, 1},   {"missing", 1, 1}, {"link", 2, 2},
      {"many*", -1, 1}, {"many1?", -1, 1}, {"none*", -1, 0},
  };
  for (const Case &c : cases) {
    const Counts got = trace_one_call(tree, tree.path(c.path));
    if (c.total >= 0) EXPECT_EQ(got.total, c.total) << c.path;
    EXPECT_EQ(got.stats, c.stats) << c.path;
  }
}

}  // namespace
