// A pattern's winner that is gone before its stat. This program defines
// fstatat itself, so the library's call into the C library lands here first
// and the race that a polled folder sees now and then happens on cue.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "host.h"
#include "temp_tree.h"

namespace {

// What the next stats of names in a searched directory do, while armed.
struct StatPlan {
  bool armed = false;
  int vanish = 0;      // that many winners are removed just before their stat
  int fail_errno = 0;  // or every stat fails with this
  std::vector<std::string> names;  // every name stat'ed, in order
};
StatPlan plan;

}  // namespace

extern "C" int fstatat(int dir, const char *name, struct stat *st, int flags) {
  using Fstatat = int (*)(int, const char *, struct stat *, int);
  static const auto real =
      reinterpret_cast<Fstatat>(dlsym(RTLD_NEXT, "fstatat"));
  // Only the pattern search stats a bare name in an open directory.
  if (plan.armed && dir != AT_FDCWD) {
    plan.names.push_back(name);
    if (plan.fail_errno) {
      errno = plan.fail_errno;
      return -1;
    }
    if (plan.vanish > 0) {
      --plan.vanish;
      unlinkat(dir, name, 0);
    }
  }
  return real(dir, name, st, flags);
}

namespace {

TEST(VanishingMatch, WinnerGoneBeforeItsStatGivesWayToTheNext) {
  struct Case {
    const char *what;
    int vanish;
    int fail_errno;
    int32_t expected;
    std::vector<std::string> stats;
  };
  const Case cases[] = {
      {"nothing vanishes", 0, 0, 1, {"a.log"}},
      {"the winner vanishes", 1, 0, 2, {"a.log", "b.log"}},
      {"two in a row vanish", 2, 0, 3, {"a.log", "b.log", "c.log"}},
      {"every match vanishes", 3, 0, -1, {"a.log", "b.log", "c.log"}},
      // Not "it is gone": the search fails, as any failed stat does.
      {"stat refused", 0, EACCES, -1, {"a.log"}},
      {"stat fails", 0, EIO, -1, {"a.log"}},
  };
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  for (const Case &c : cases) {
    TempTree tree;
    tree.file("c.log", 3);
    tree.file("a.log", 1);
    tree.file("b.log", 2);
    tree.file("a.txt", 9);
    plan = {true, c.vanish, c.fail_errno, {}};
    const int32_t got = lib.get_size(tree.path("*.log").c_str());
    plan.armed = false;
    EXPECT_EQ(got, c.expected) << c.what;
    EXPECT_EQ(plan.names, c.stats) << c.what;
  }
}

// A directory that changes faster than it can be read still ends the call:
// after a bounded number of fresh reads the search fails.
TEST(VanishingMatch, EndlessVanishingEndsTheSearch) {
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  for (int i = 10; i < 40; ++i) tree.file("m" + std::to_string(i), i);
  plan = {true, 1000, 0, {}};
  EXPECT_EQ(lib.get_size(tree.path("m*").c_str()), -1);
  plan.armed = false;
  EXPECT_EQ(plan.names.size(), 8u);
  EXPECT_EQ(plan.names.front(), "m10");
}

}  // namespace
