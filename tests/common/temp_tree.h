// A fresh directory for one test's files, removed with everything in it.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "host.h"

class TempTree {
 public:
  TempTree() {
    const auto base = std::filesystem::temp_directory_path();
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    do {
      root_ = base / ("getsize-test-" + std::to_string(stamp++));
    } while (!std::filesystem::create_directory(root_));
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
  std::filesystem::path root_;
};
