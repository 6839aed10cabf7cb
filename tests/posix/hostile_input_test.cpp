// Odd and hostile paths on Linux: each gives -1 or the entry's real size,
// at once, and leaves nothing open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "host.h"
#include "temp_tree.h"

namespace {

class HostileInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(get_size_, nullptr);
    resources_ = host::open_resources();
  }
  void TearDown() override { EXPECT_EQ(host::open_resources(), resources_); }

  // The call, on a thread of its own: a call that blocks fails the test
  // instead of hanging it.
  int32_t size_of(const std::string &path) {
    auto call = std::async(std::launch::async,
                           [this, path] { return get_size_(path.c_str()); });
    if (call.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "GetSize blocked on " << path;
      std::quick_exit(1);  // the blocked thread cannot be joined
    }
    return call.get();
  }

  LoadedLibrary lib_;
  GetSizeFn get_size_ = lib_.get_size;
  long resources_ = 0;
  TempTree tree_;
};

struct OddCase {
  const char *label;
  std::string path;  // relative to the tree unless it starts with '/'
  int64_t expected;  // -2 stands for "the platform's stat of the path"
};

TEST_F(HostileInput, OddPathsTable) {
  tree_.file("a", 3);
  tree_.dir("d");
  tree_.file("d/inner", 4);
  tree_.file("\xFF\xFE", 5);
  tree_.file("ctl\x01\t\n", 6);
  tree_.file("*", 7);  // a name that is itself a wildcard
  ASSERT_EQ(symlink("loop2", tree_.path("loop1").c_str()), 0);
  ASSERT_EQ(symlink("loop1", tree_.path("loop2").c_str()), 0);
  ASSERT_EQ(mkfifo(tree_.path("fifo").c_str(), 0644), 0);

  const std::string component_too_long(NAME_MAX + 1, 'x');
  std::string huge = "/";
  while (huge.size() < 64 * 1024) huge += "seg/";

  const OddCase cases[] = {
      {"empty", "", -1},
      {"64 KiB", huge, -1},
      {"component too long", component_too_long, -1},
      {"pattern too long", component_too_long + "*", -1},
      {"only star in dir", "d/*", 4},
      {"star takes smallest", "*", 7},
      {"trailing slash on dir", "d/", -2},
      {"trailing slash on file", "a/", -1},
      {"dot", ".", -2},
      // The tree's own: the folder above it may change size meanwhile.
      {"dot dot", "d/..", -2},
      {"not UTF-8", "\xFF\xFE", 5},
      {"not UTF-8 pattern", "\xFF?", 5},
      {"control characters", "ctl\x01\t\n", 6},
      {"control pattern", "ctl?\t*", 6},
      {"link loop reports the link", "loop1", 5},
      {"fifo is not opened", "fifo", 0},
      {"fifo through pattern", "fif?", 0},
      {"character device", "/dev/null", 0},
      {"wildcard dir component", "*/inner", -1},
  };
  for (const OddCase &c : cases) {
    const std::string path =
        c.path.empty() || c.path[0] == '/' ? c.path : tree_.path(c.path);
    const int64_t expected =
        c.expected == -2 ? host::platform_size(path) : c.expected;
    EXPECT_EQ(size_of(path), expected) << c.label;
  }
  EXPECT_EQ(get_size_(nullptr), -1);
}

// A FIFO as a pattern's folder is refused at once, never opened: its open
// would wait for a writer. Asked in a child, which a watchdog ends, so that
// a search that waits fails the test rather than hang it.
TEST_F(HostileInput, PatternUnderAFifoIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(tree_.path("fifo").c_str(), 0644), 0);
  const std::string pattern = tree_.path("fifo/*");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(20);
    errno = 0;
    const int32_t got = get_size_(pattern.c_str());
    _exit(got == -1 && errno == ENOTDIR ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_FALSE(WIFSIGNALED(status)) << "the search waited on the FIFO";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "not -1 with ENOTDIR";
}

// Paths in heap blocks of exactly their size, as a host's strings often
// are, and every prefix of each: the answer is that of the same path held
// anywhere else, and under AddressSanitizer any read outside one fails.
TEST_F(HostileInput, PathsInBlocksOfTheirOwnSize) {
  const std::string file = tree_.file("file", 9);
  const std::string dir = tree_.path("");
  const std::string shapes[] = {file, dir + "*", dir + "no-such-file",
                                dir + "?*"};
  const int32_t whole[] = {9, 9, -1, 9};
  for (int i = 0; i < 4; ++i)
    for (std::size_t len = 1; len <= shapes[i].size(); ++len) {
      const std::string prefix = shapes[i].substr(0, len);
      char *block = static_cast<char *>(std::malloc(len + 1));
      std::memcpy(block, prefix.c_str(), len + 1);
      const int32_t got = get_size_(block);
      std::free(block);
      EXPECT_EQ(got, get_size_(prefix.c_str())) << prefix;
      if (len == shapes[i].size()) EXPECT_EQ(got, whole[i]) << prefix;
    }
}

// After every -1, errno says why, whatever it held before: what the failing
// C library call set, or the search's own reason where none failed.
TEST_F(HostileInput, ErrnoAfterEveryFailureSaysWhy) {
  tree_.file("a", 3);
  ASSERT_EQ(symlink("loop2", tree_.path("loop1").c_str()), 0);
  ASSERT_EQ(symlink("loop1", tree_.path("loop2").c_str()), 0);
  constexpr int kStale = 12345;
  struct Case {
    const char *label;
    std::string path;
    int expected;
  };
  const Case cases[] = {
      {"missing", tree_.path("missing"), ENOENT},
      {"missing folder", tree_.path("nowhere/a"), ENOENT},
      {"pattern in a missing folder", tree_.path("nowhere/*"), ENOENT},
      {"file as a folder", tree_.path("a/b"), ENOTDIR},
      {"trailing slash on a file", tree_.path("a/"), ENOTDIR},
      {"pattern under a file", tree_.path("a/*"), ENOTDIR},
      {"pattern under a device", "/dev/null/*", ENOTDIR},
      {"name too long", tree_.path(std::string(NAME_MAX + 1, 'x')),
       ENAMETOOLONG},
      {"through a link loop", tree_.path("loop1/a"), ELOOP},
      {"empty", "", ENOENT},
      {"pattern without a match", tree_.path("*.none"), ENOENT},
      {"pattern longer than any name",
       tree_.path(std::string(NAME_MAX + 1, 'x') + "*"), ENAMETOOLONG},
      // Longer than any path the C library takes: nothing is asked.
      {"pattern's folder too long", std::string(PATH_MAX + 1, '/') + "*",
       ENAMETOOLONG},
  };
  for (const Case &c : cases) {
    errno = kStale;
    EXPECT_EQ(get_size_(c.path.c_str()), -1) << c.label;
    EXPECT_EQ(errno, c.expected) << c.label << ": " << std::strerror(errno);
  }
  errno = kStale;
  EXPECT_EQ(get_size_(nullptr), -1);
  EXPECT_EQ(errno, EINVAL) << "null path";
}

TEST_F(HostileInput, UnreadableDirectoryAsAnUnprivilegedUser) {
  const TempTree tree(TempTree::ForAnotherUser{});
  tree.dir("locked");
  tree.file("locked/inside", 9);
  ASSERT_EQ(chmod(tree.path("locked").c_str(), 0311), 0);  // search only
  const std::string pattern = tree.path("locked/*");
  const std::string plain = tree.path("locked/inside");
  if (geteuid() == 0) {
    // Root reads any directory: drop to nobody in a child, as a user would.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
      _exit(get_size_(pattern.c_str()) == -1 && get_size_(plain.c_str()) == 9
                ? 0
                : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "cannot become nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0);
  } else {
    EXPECT_EQ(get_size_(pattern.c_str()), -1);
    EXPECT_EQ(get_size_(plain.c_str()), 9);
  }
  chmod(tree.path("locked").c_str(), 0755);
}

// A link whose target is there but out of reach is not a dangling link:
// the search fails with the C library's reason, never with the link's size.
TEST_F(HostileInput, LinkIntoAnUnreachableFolderFails) {
  const TempTree tree(TempTree::ForAnotherUser{});
  tree.dir("priv");
  tree.file("priv/target", 5000);
  tree.dir("lt");
  tree.file("lt/plain", 7);
  // What nobody must reach is reachable whatever the umask.
  ASSERT_EQ(chmod(tree.path("lt").c_str(), 0755), 0);
  ASSERT_EQ(
      symlink(tree.path("priv/target").c_str(), tree.path("lt/link").c_str()),
      0);
  ASSERT_EQ(chmod(tree.path("priv").c_str(), 0), 0);
  const std::string paths[] = {tree.path("lt/link"), tree.path("lt/lin?")};
  // Root reaches any folder: ask as nobody in a child, as a user would.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    if (get_size_(tree.path("lt/plain").c_str()) != 7) _exit(5);
    for (const std::string &path : paths) {
      errno = 0;
      if (get_size_(path.c_str()) != -1) _exit(3);
      if (errno != EACCES) _exit(4);
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  chmod(tree.path("priv").c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 2) << "cannot become nobody";
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "3: a size came back, 4: not EACCES, 5: lt/ out of reach";
}

TEST_F(HostileInput, FileGrowingDuringCalls) {
  const std::string path = tree_.file("growing", 0);
  constexpr int kFinal = 20000;
  std::thread writer([&] {
    FILE *f = std::fopen(path.c_str(), "ab");
    for (int i = 0; i < kFinal; ++i) {
      std::fputc('x', f);
      std::fflush(f);
    }
    std::fclose(f);
  });
  int32_t last = 0;
  bool ordered = true;
  for (int i = 0; i < 20000; ++i) {
    const int32_t got = get_size_(path.c_str());
    if (got < last || got > kFinal) ordered = false;
    last = got;
  }
  writer.join();
  EXPECT_TRUE(ordered);
  EXPECT_EQ(get_size_(path.c_str()), kFinal);
}

TEST_F(HostileInput, DirectoryDeletedBetweenCalls) {
  tree_.dir("gone");
  tree_.file("gone/f", 12);
  const std::string pattern = tree_.path("gone/*");
  EXPECT_EQ(get_size_(pattern.c_str()), 12);
  std::filesystem::remove_all(tree_.path("gone"));
  EXPECT_EQ(get_size_(pattern.c_str()), -1);
  EXPECT_EQ(get_size_(tree_.path("gone/f").c_str()), -1);
}

}  // namespace
