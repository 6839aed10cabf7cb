// A pattern's search when the C library's calls go wrong part-way. This
// program defines fstatat and getdents64 itself, so the library's calls
// land here first, and the races that a polled folder sees now and then
// (a winner gone before its stat, a directory removed while read) happen
// on cue.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "host.h"
#include "temp_tree.h"

namespace {

// What the next calls in a searched directory do, while armed.
struct Plan {
  bool armed = false;
  int vanish = 0;      // that many winners are removed just before their stat
  int fail_errno = 0;  // or every stat fails with this
  bool recreate = false;  // a vanished winner is back right after its stat
  int read_bytes = 0;     // each directory read asks for at most this many
  int fail_read = 0;      // this directory read (1 = the first) fails
  int read_errno = 0;     // with this
  std::vector<std::string> names;  // every name stat'ed, in order
  std::vector<int> dirs;           // the descriptor of each stat
  std::vector<int> fd_flags;       // and its descriptor flags
  int reads = 0;
};
Plan plan;
}  // namespace

extern "C" int fstatat(int dir, const char *name, struct stat *st, int flags) {
  using Fstatat = int (*)(int, const char *, struct stat *, int);
  static const auto real =
      reinterpret_cast<Fstatat>(dlsym(RTLD_NEXT, "fstatat"));
  // Only the pattern search stats a bare name in an open directory.
  if (!plan.armed || dir == AT_FDCWD) return real(dir, name, st, flags);
  plan.names.push_back(name);
  plan.dirs.push_back(dir);
  plan.fd_flags.push_back(fcntl(dir, F_GETFD));
  if (plan.fail_errno) {
    errno = plan.fail_errno;
    return -1;
  }
  if (plan.vanish == 0) return real(dir, name, st, flags);
  --plan.vanish;
  unlinkat(dir, name, 0);
  const int result = real(dir, name, st, flags);
  const int saved = errno;
  if (plan.recreate) close(openat(dir, name, O_WRONLY | O_CREAT, 0644));
  errno = saved;
  return result;
}

extern "C" ssize_t getdents64(int dir, void *buffer, size_t size) {
  using Getdents64 = ssize_t (*)(int, void *, size_t);
  static const auto real =
      reinterpret_cast<Getdents64>(dlsym(RTLD_NEXT, "getdents64"));
  if (!plan.armed) return real(dir, buffer, size);
  if (++plan.reads == plan.fail_read) {
    errno = plan.read_errno;
    return -1;
  }
  if (plan.read_bytes > 0 && size > static_cast<size_t>(plan.read_bytes))
    size = static_cast<size_t>(plan.read_bytes);
  return real(dir, buffer, size);
}

namespace {

// One call with the plan, as set up, armed for it alone.
int32_t call_armed(GetSizeFn get_size, const std::string &path) {
  plan.armed = true;
  const int32_t got = get_size(path.c_str());
  plan.armed = false;
  return got;
}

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
    plan = {};
    plan.vanish = c.vanish;
    plan.fail_errno = c.fail_errno;
    const int32_t got = call_armed(lib.get_size, tree.path("*.log"));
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
  plan = {};
  plan.vanish = 1000;
  EXPECT_EQ(call_armed(lib.get_size, tree.path("m*")), -1);
  EXPECT_EQ(plan.names.size(), 8u);
  EXPECT_EQ(plan.names.front(), "m10");
}

// Saved editors replace a file: it is gone at its stat and back at once.
// The search then moves on past its name, as it does for any vanished
// winner, and a long vanished name is remembered whole.
TEST(VanishingMatch, WinnerBackAtOnceStillGivesWay) {
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  const std::string longest = "a" + std::string(NAME_MAX - 5, 'x') + ".log";
  struct Case {
    const char *what;
    std::vector<std::string> names;  // smallest first, sizes 1, 2, ...
    int vanish;
    int32_t expected;
  };
  const Case cases[] = {
      {"one back at once", {"a.log", "b.log", "c.log"}, 1, 2},
      // Left unterminated, the second remembered name would run on into
      // the first one's tail ("b.log.log") and so pass over "b.log.a.log".
      {"a long name, then a short one",
       {"ab.zz.log", "b.log", "b.log.a.log", "c.log"},
       2,
       3},
      {"the longest name vanishes", {longest, "b.log"}, 1, 2},
      {"the longest name wins after one", {"a.log", longest}, 1, 2},
  };
  for (const Case &c : cases) {
    TempTree tree;
    for (std::size_t i = 0; i < c.names.size(); ++i)
      tree.file(c.names[i], i + 1);
    plan = {};
    plan.vanish = c.vanish;
    plan.recreate = true;
    const int32_t got = call_armed(lib.get_size, tree.path("*.log"));
    EXPECT_EQ(got, c.expected) << c.what;
    const std::vector<std::string> stats(c.names.begin(),
                                         c.names.begin() + c.expected);
    EXPECT_EQ(plan.names, stats) << c.what;
  }
}

// A directory read that fails after the first one ends the search: the
// matches of the part already read are no answer.
TEST(FailingRead, ReadFailingPartWayFailsTheSearch) {
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  for (int i = 0; i < 30; ++i) tree.file("m" + std::to_string(i), i + 1);
  const auto search = [&](int fail_read, int read_errno) {
    plan = {};
    plan.read_bytes = 64;  // a record or two a read
    plan.fail_read = fail_read;
    plan.read_errno = read_errno;
    return call_armed(lib.get_size, tree.path("m*"));
  };
  ASSERT_EQ(search(0, 0), 1);
  const int reads = plan.reads;  // the last one finds the end
  ASSERT_GT(reads, 3);
  struct Case {
    const char *what;
    int fail_read;
    int read_errno;
  };
  const Case cases[] = {
      {"the first read fails", 1, EIO},
      {"the second read fails", 2, EIO},
      {"the directory is removed while read", 2, ENOENT},
      {"the read that would find the end fails", reads, EIO},
  };
  for (const Case &c : cases)
    EXPECT_EQ(search(c.fail_read, c.read_errno), -1) << c.what;
}

// The directory's descriptor is the host's lowest free one, 0 in a host
// that runs with its standard input closed, and it is not inherited by a
// program that another thread of the host starts meanwhile.
TEST(DirectoryDescriptor, CloseOnExecAndZeroIsADescriptor) {
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  tree.file("only.log", 5);
  const int saved_stdin = fcntl(0, F_DUPFD_CLOEXEC, 3);  // -1 if closed
  close(0);
  plan = {};
  const int32_t got = call_armed(lib.get_size, tree.path("*.log"));
  if (saved_stdin >= 0) {
    dup2(saved_stdin, 0);
    close(saved_stdin);
  }
  EXPECT_EQ(got, 5);
  ASSERT_EQ(plan.dirs.size(), 1u);
  EXPECT_EQ(plan.dirs[0], 0);
  EXPECT_EQ(plan.fd_flags[0], FD_CLOEXEC);
}

}  // namespace
