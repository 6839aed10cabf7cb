// The DLL's version resource carries the project's version.
#define WIN32_LEAN_AND_MEAN
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "host.h"

namespace {

// Copies the text out of info, so the result outlives the buffer. A missing entry gives an empty
// string, which fails the caller's checks instead of dereferencing null.
std::string string_value(const std::vector<char> &info, const char *name) {
  void *value = nullptr;
  UINT len = 0;
  const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueA(info.data(), key.c_str(), &value, &len)) return "";
  return static_cast<const char *>(value);
}

TEST(Version, ResourceNamesProductAndVersion) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(GETSIZE_LIBRARY, &ignored);
  // Zero means the size query failed, so stop before reading into an empty buffer.
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(GETSIZE_LIBRARY, 0, size, info.data()));
  EXPECT_EQ(string_value(info, "FileVersion"), GETSIZE_VERSION);
  EXPECT_EQ(string_value(info, "ProductName"), "getsize");
  EXPECT_FALSE(string_value(info, "FileDescription").empty());

  VS_FIXEDFILEINFO *fixed = nullptr;
  UINT len = 0;
  // The root block's pointer refers into info, which must stay alive and unresized while fixed is
  // used.
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\",
                             reinterpret_cast<void **>(&fixed), &len));
  // Major sits in the high 16 bits, minor in the low: 2 and 5 give 0x00020005.
  EXPECT_EQ(fixed->dwFileVersionMS,
            (DWORD{GETSIZE_VERSION_MAJOR} << 16) | GETSIZE_VERSION_MINOR);
}

}  // namespace
