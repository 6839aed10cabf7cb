// The library as a host process sees it: loading, unloading, threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "host.h"
#include "temp_tree.h"

namespace {

TEST(Library, LoadsAndUnloadsWithoutACall) {
  // The first load may set up things the platform keeps; count after it.
  host::unload(host::load());
  const long before = host::open_resources();
  void *library = host::load();
  ASSERT_NE(library, nullptr);
  EXPECT_TRUE(host::is_loaded());
  EXPECT_TRUE(host::unload(library));
  EXPECT_FALSE(host::is_loaded());
  EXPECT_EQ(host::open_resources(), before);
}

TEST(Library, ThreadsComeAndGoWhileLoaded) {
  TempTree tree;
  const std::string file = tree.file("f", 42);
  void *library = host::load();
  ASSERT_NE(library, nullptr);
  GetSizeFn get_size = host::find(library, "GetSize");
  ASSERT_NE(get_size, nullptr);

  std::atomic<int> right{0};
  for (int round = 0; round < 3; ++round) {
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
      threads.emplace_back([&] {
        if (get_size(file.c_str()) == 42) ++right;
      });
    for (auto &t : threads) t.join();
    // Threads that never call still notify the library as they come and go.
    std::thread([] {}).join();
  }
  EXPECT_EQ(right, 24);
  EXPECT_EQ(get_size(file.c_str()), 42);
  EXPECT_TRUE(host::unload(library));
}

TEST(Library, ConcurrentCallsLeaveNothingOpen) {
  TempTree tree;
  const std::string file = tree.file("data.bin", 1000);
  tree.file("other.bin", 2000);
  const std::string missing = tree.path("missing");
  const std::string pattern = tree.path("dat?.*");
  void *library = host::load();
  ASSERT_NE(library, nullptr);
  GetSizeFn get_size = host::find(library, "GetSize");
  ASSERT_NE(get_size, nullptr);

  std::atomic<int> wrong{0};
  const auto calls = [&](int per_thread) {
    host::run_threads(8, [&](int) {
      for (int n = 0; n < per_thread; ++n) {
        if (get_size(file.c_str()) != 1000) ++wrong;
        if (get_size(missing.c_str()) != -1) ++wrong;
        if (get_size(pattern.c_str()) != 1000) ++wrong;
      }
    });
  };
  // A leak in GetSize grows with every call of the path that has it; what
  // the host, Wine or the C library set up once, the first time such
  // threads run, does not. So the count is taken after a short run of the
  // same work and must hold after a full one.
  calls(50);
  const long before = host::open_resources();
  calls(1000);
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(host::open_resources(), before);
  host::unload(library);
}

}  // namespace
