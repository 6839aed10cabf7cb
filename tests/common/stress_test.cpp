// Many threads at once, many loads and unloads: nothing may leak, and
// every answer must be one the entry could have given at some moment.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>

#include "host.h"
#include "temp_tree.h"

namespace {

TEST(Stress, ThreadsWhileADirectoryFillsAndEmpties) {
  TempTree tree;
  const std::string stable = tree.file("stable.bin", 777);
  tree.dir("churn");
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);

  const std::string stable_pattern = tree.path("stab*.bin");
  const std::string missing = tree.path("missing.bin");
  const std::string churn_pattern = tree.path("churn/f*");
  const std::string churn_file = tree.path("churn/f2");
  // Sizes a churning file of final size n can show: 0, as each is made
  // empty first, and n. Wine extends a file by writing a byte past the new
  // end and truncating back, so there it is n + 1 for a moment as well.
  const auto churn_sizes = [](std::initializer_list<int32_t> finals) {
    std::set<int32_t> sizes = {-1, 0};
    for (int32_t n : finals) {
      sizes.insert(n);
#ifdef _WIN32
      sizes.insert(n + 1);
#endif
    }
    return sizes;
  };
  const std::set<int32_t> any_churn_file = churn_sizes({10, 20, 30, 40});
  const std::set<int32_t> churn_f2 = churn_sizes({20});

  std::atomic<long> wrong{0};
  std::pair<int, int32_t> first_wrong;  // which kind of call, what it gave
  constexpr int kWorkers = 16;
  // Workers 0 .. kWorkers - 1 call; one more thread churns until they end.
  const auto run = [&](int calls) {
    std::atomic<int> working{kWorkers};
    host::run_threads(kWorkers + 1, [&](int t) {
      if (t == kWorkers) {
        while (working > 0) {
          for (int i = 1; i <= 4; ++i)
            tree.file("churn/f" + std::to_string(i), 10 * i);
          for (int i = 1; i <= 4; ++i) {
            std::error_code ignored;
            std::filesystem::remove(tree.path("churn/f" + std::to_string(i)),
                                    ignored);
          }
        }
        return;
      }
      for (int n = 0; n < calls; ++n) {
        int32_t got;
        bool ok;
        switch ((n + t) % 5) {
          case 0:
            ok = (got = lib.get_size(stable.c_str())) == 777;
            break;
          case 1:
            ok = (got = lib.get_size(stable_pattern.c_str())) == 777;
            break;
          case 2:
            ok = (got = lib.get_size(missing.c_str())) == -1;
            break;
          case 3:
            ok =
                any_churn_file.count(got = lib.get_size(churn_pattern.c_str()));
            break;
          default:
            ok = churn_f2.count(got = lib.get_size(churn_file.c_str()));
        }
        if (!ok && wrong++ == 0) first_wrong = {(n + t) % 5, got};
      }
      --working;
    });
  };
  // What the host, Wine or the C library set up once, the first time these
  // threads run and the files churn, is not a leak; a leak in GetSize grows
  // with every call. So the count is taken after a short run of the same
  // work and must hold after the full one.
  run(50);
  const long before = host::open_resources();
  run(host::kStressCalls);
  EXPECT_EQ(wrong, 0) << "first: call kind " << first_wrong.first << " gave "
                      << first_wrong.second;
  EXPECT_EQ(host::open_resources(), before);
}

// Each load maps the library afresh; none may leave a mapping, handle or
// descriptor behind.
TEST(Stress, ManyLoadsAndUnloads) {
  TempTree tree;
  const std::string file = tree.file("f", 5);
  { LoadedLibrary warm_up; }
  const long resources = host::open_resources();
  const long regions = host::mapped_regions();
  for (int i = 0; i < 10000; ++i) {
    LoadedLibrary lib;
    ASSERT_NE(lib.get_size, nullptr) << "load " << i;
    if (i % 2) ASSERT_EQ(lib.get_size(file.c_str()), 5) << "load " << i;
  }
  EXPECT_FALSE(host::is_loaded());
  EXPECT_EQ(host::open_resources(), resources);
  EXPECT_LE(host::mapped_regions(), regions);  // no growth
}

}  // namespace
