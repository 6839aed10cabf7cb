// The DLL's export as a Windows host finds and calls it.
#define WIN32_LEAN_AND_MEAN
#include <gtest/gtest.h>
#include <windows.h>

#include "host.h"
#include "temp_tree.h"

namespace {

// A fatal failure in SetUp skips the test body, so the tests use module_ without checking it.
class Exports : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = host::load();
    ASSERT_NE(library_, nullptr);
    module_ = static_cast<HMODULE>(library_);
  }
  void TearDown() override { host::unload(library_); }

  void *library_ = nullptr;
  // The same handle as library_, typed for GetProcAddress; only library_ is released.
  HMODULE module_ = nullptr;
};

TEST_F(Exports, PlainNameAndOrdinalOneAreTheSameFunction) {
  FARPROC by_name = GetProcAddress(module_, "GetSize");
  ASSERT_NE(by_name, nullptr);
  // MAKEINTRESOURCEA puts the number where the name pointer goes, so this looks up by ordinal.
  EXPECT_EQ(GetProcAddress(module_, MAKEINTRESOURCEA(1)), by_name);
}

TEST_F(Exports, NoOtherNameOrOrdinal) {
  // Export names are case-sensitive, so "getsize" must not find GetSize.
  for (const char *name : {"_GetSize", "GetSize@4", "_GetSize@4", "DllMain",
                           "DllMain@12", "getsize"})
    EXPECT_EQ(GetProcAddress(module_, name), nullptr) << name;
  EXPECT_EQ(GetProcAddress(module_, MAKEINTRESOURCEA(2)), nullptr);
}

// No order is imposed on Windows: the answer is the search's first entry.
TEST_F(Exports, PatternReportsTheFirstEntryOfTheSearch) {
  TempTree tree;
  // Runs from m5.dat with 10 bytes down to m0.dat with 15, so the size tells which entry answered.
  for (int i = 0; i < 6; ++i)
    tree.file("m" + std::to_string(5 - i) + ".dat", 10 + i);
  const std::string pattern = tree.path("m*.dat");
  GetSizeFn get_size = host::find(library_, "GetSize");
  ASSERT_NE(get_size, nullptr);
  EXPECT_EQ(get_size(pattern.c_str()), host::platform_size(pattern));
}

}  // namespace
