// x86 only: the export is cdecl, so a caller that removes the argument
// itself finds the stack pointer where it left it.
#include <gtest/gtest.h>

#include "host.h"
#include "temp_tree.h"

// Calls fn(path) the cdecl way, removing the argument itself, and stores
// how far the stack pointer moved overall (0 unless the callee popped).
extern "C" int32_t call_cdecl_measured(GetSizeFn fn, const char *path,
                                       int32_t *esp_moved);
asm(R"(
  .text
  .globl _call_cdecl_measured
_call_cdecl_measured:
  pushl %esi
  movl  %esp, %esi
  pushl 12(%esi)
  calll *8(%esi)
  addl  $4, %esp
  movl  %esp, %ecx
  subl  %esi, %ecx
  movl  %esi, %esp
  movl  16(%esi), %edx
  movl  %ecx, (%edx)
  popl  %esi
  retl
)");

namespace {

TEST(Cdecl, CallLeavesTheStackIntact) {
  LoadedLibrary lib;
  GetSizeFn get_size = lib.get_size;
  ASSERT_NE(get_size, nullptr);
  TempTree tree;
  const std::string file = tree.file("f", 321);
  for (const std::string &path : {file, tree.path("missing")}) {
    int32_t moved = 99;
    const int32_t got = call_cdecl_measured(get_size, path.c_str(), &moved);
    EXPECT_EQ(moved, 0) << path;
    EXPECT_EQ(got, path == file ? 321 : -1) << path;
  }
}

}  // namespace
