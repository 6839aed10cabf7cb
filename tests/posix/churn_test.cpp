// A match that stays is found however fast the names around it come, go
// and are renamed: real threads churning a real folder, the shapes that
// polled folders see.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host.h"
#include "temp_tree.h"

namespace {

void touch(const std::string &path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) close(fd);
}

TEST(Churn, AMatchThatStaysIsAlwaysFound) {
  struct Case {
    const char *what;
    const char *pattern;
    std::set<int32_t> answers;  // what any call may give
    int calls;
    // Each runs in a thread of its own until the calls are made.
    std::vector<void (*)(const TempTree &, long)> churners;
  };
  const Case cases[] = {
      // Names ever new, each smaller than z.keep and gone at once.
      {"ever new names below it",
       "z/*",
       {0, 7},
       4000,
       {[](const TempTree &tree, long i) {
         char name[32];
         snprintf(name, sizeof name, "z/a%09ld", i);
         touch(tree.path(name));
         unlink(tree.path(name).c_str());
       }}},
      // b.log among 300 other files, while a.log comes and goes and c.log
      // is renamed below it and back.
      {"a name made and removed, another renamed",
       "b/*.log",
       {0, 3, 5},
       4000,
       {[](const TempTree &tree, long) {
          touch(tree.path("b/a.log"));
          unlink(tree.path("b/a.log").c_str());
        },
        [](const TempTree &tree, long) {
          rename(tree.path("b/c.log").c_str(), tree.path("b/0.log").c_str());
          rename(tree.path("b/0.log").c_str(), tree.path("b/c.log").c_str());
        }}},
  };
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  tree.dir("z");
  tree.dir("b");
  tree.file("z/z.keep", 7);
  tree.file("b/b.log", 5);
  tree.file("b/c.log", 3);
  for (int i = 0; i < 300; ++i) tree.file("b/f" + std::to_string(i), 1);
  for (const Case &c : cases) {
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (const auto churn : c.churners)
      threads.emplace_back([&, churn] {
        for (long i = 0; !done; ++i) churn(tree, i);
      });
    const std::string pattern = tree.path(c.pattern);
    int wrong = 0;
    int32_t first_wrong = 0;
    for (int i = 0; i < c.calls; ++i) {
      const int32_t got = lib.get_size(pattern.c_str());
      if (c.answers.count(got) == 0 && wrong++ == 0) first_wrong = got;
    }
    done = true;
    for (std::thread &t : threads) t.join();
    EXPECT_EQ(wrong, 0) << c.what << ": first " << first_wrong;
  }
}

}  // namespace
