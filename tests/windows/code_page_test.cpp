// FindFirstFileA reads a path in the process's ANSI code page. Built twice:
// into the main suite, whose process has Windows-1252, and into a program
// whose manifest asks for UTF-8 as its ANSI code page.
#define WIN32_LEAN_AND_MEAN
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "host.h"
#include "temp_tree.h"

namespace {

// "café.txt" made through the wide API, so that its name does not depend
// on the code page under test.
void make_cafe(const std::string &dir, DWORD size) {
  std::wstring name(dir.begin(), dir.end());  // the tree's path is ASCII
  name += L"\\caf\u00e9.txt";
  HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const std::string bytes(size, 'x');
  DWORD written = 0;
  WriteFile(file, bytes.data(), size, &written, nullptr);
  CloseHandle(file);
  ASSERT_EQ(written, size);
}

TEST(CodePage, NonAsciiNameFoundByTheAnsiCodePagesBytesOnly) {
  ASSERT_EQ(GetACP(), static_cast<UINT>(EXPECTED_ACP))
      << "the process runs with another ANSI code page than this test's";
  TempTree tree;
  make_cafe(tree.path(), 42);
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  // Joined by hand: a path object would convert the bytes itself.
  const std::string dir = tree.path() + "\\";
  const std::string windows_1252 = dir + "caf\xE9";
  const std::string utf8 = dir + "caf\xC3\xA9";
  const bool is_utf8 = EXPECTED_ACP == CP_UTF8;
  EXPECT_EQ(lib.get_size((windows_1252 + ".txt").c_str()), is_utf8 ? -1 : 42);
  EXPECT_EQ(lib.get_size((utf8 + ".txt").c_str()), is_utf8 ? 42 : -1);
  // A pattern is read the same way.
  EXPECT_EQ(lib.get_size((windows_1252 + ".*").c_str()), is_utf8 ? -1 : 42);
  EXPECT_EQ(lib.get_size((utf8 + ".*").c_str()), is_utf8 ? 42 : -1);
}

}  // namespace
