// A fresh directory for one test's files, removed with everything in it.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "host.h"

class TempTree {
 public:
  TempTree() : TempTree(std::filesystem::temp_directory_path()) {}
  // For a test that hands the tree to another user (POSIX): under /tmp,
  // since TMPDIR may be a private folder, and open to all to search
  // whatever the umask. What lies inside gets the modes the test gives it.
  struct ForAnotherUser {};
  explicit TempTree(ForAnotherUser) : TempTree("/tmp") {
    open_to_all(root_.string());
  }
  // rwxr-xr-x, set after the file is made, so no umask takes from it.
  static void open_to_all(const std::string &path) {
    using std::filesystem::perms;
    std::filesystem::permissions(
        path, perms::owner_all | perms::group_read | perms::group_exec |
                  perms::others_read | perms::others_exec);
  }
  ~TempTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempTree(const TempTree &) = delete;
  TempTree &operator=(const TempTree &) = delete;

  // `relative` uses '/'; the result uses the platform's own separator.
  std::string path(const std::string &relative = "") const {
    return (root_ / relative).make_preferred().string();
  }
  std::string file(const std::string &relative, uint64_t size) const {
    host::make_file(path(relative), size);
    return path(relative);
  }
  std::string dir(const std::string &relative) const {
    std::filesystem::create_directories(path(relative));
    return path(relative);
  }

 private:
  explicit TempTree(const std::filesystem::path &base) {
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    do {
      root_ = base / ("getsize-test-" + std::to_string(stamp++));
    } while (!std::filesystem::create_directory(root_));
  }

  std::filesystem::path root_;
};
