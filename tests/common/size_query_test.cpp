// What GetSize answers, through the export a host finds by name: the table
// of cases (tests/cases/cases.txt) over its fixture, on both forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cases.h"
#include "host.h"
#include "temp_tree.h"

#ifdef _WIN32
constexpr bool kWindows = true;
#else
#include <unistd.h>

#include "answers.h"
constexpr bool kWindows = false;
#endif

namespace {

// No call of the library's leaves this in errno or the last error.
constexpr long kStale = 4242;

class SizeQuery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    library_ = host::load();
    ASSERT_NE(library_, nullptr);
    get_size_ = host::find(library_, "GetSize");
    ASSERT_NE(get_size_, nullptr);
  }
  static void TearDownTestSuite() { host::unload(library_); }

  static void *library_;
  static GetSizeFn get_size_;
  TempTree tree_;
};

void *SizeQuery::library_ = nullptr;
GetSizeFn SizeQuery::get_size_ = nullptr;

// The size rule, applied to what the platform itself reports.
int32_t platform_result(const std::string &path) {
  const int64_t size = host::platform_size(path);
  if (size < 0) return -1;
  return size >= 0xFFFFFFFEll ? -2 : static_cast<int32_t>(size);
}

// What this harness makes of the fixture: no folder with a mode of its
// own (the C host's, asked as another user) nor what it holds, and on
// Windows no link and no name Windows cannot hold.
bool made_here(const case_entry &e) {
  for (const case_entry &d : kCaseFixture) {
    const std::size_t n = std::strlen(d.name);
    if (d.mode >= 0 &&
        (!std::strcmp(e.name, d.name) ||
         (!std::strncmp(e.name, d.name, n) && e.name[n] == '/') ||
         (e.target && !std::strncmp(e.target, d.name, n) &&
          e.target[n] == '/')))
      return false;
  }
  return !kWindows || (e.kind != CASE_LINK && !std::strpbrk(e.name, "*\\"));
}

TEST_F(SizeQuery, TableOfCases) {
  for (const case_entry &e : kCaseFixture) {
    if (!made_here(e)) continue;
    if (e.kind == CASE_FILE) tree_.file(e.name, e.size);
    if (e.kind == CASE_DIR) tree_.dir(e.name);
#ifndef _WIN32
    if (e.kind == CASE_LINK)
      ASSERT_EQ(symlink(e.target, tree_.path(e.name).c_str()), 0) << e.name;
#endif
  }
  for (const case_row &row : kCaseRows) {
    const case_answer &answer = kWindows ? row.on_windows : row.on_linux;
    if (answer.kind == CASE_NOT_ASKED || answer.kind == CASE_REFUSED ||
        row.forms == CASE_NOBODY)
      continue;
    std::string path;
    if (row.path)
      path =
          row.path[0] && row.path[0] != '/' ? tree_.path(row.path) : row.path;
    const char *asked = row.path ? path.c_str() : nullptr;
    host::set_last_error(kStale);
    const int32_t got = get_size_(asked);
    const long error = host::last_error();
    const std::string where =
        "cases.txt line " + std::to_string(row.line) + ", " + row.shown;
    switch (answer.kind) {
      case CASE_SIZE:
        EXPECT_EQ(got, answer.value) << where;
        break;
      case CASE_ERROR:
        EXPECT_EQ(got, -1) << where;
        if (got == -1) EXPECT_EQ(error, answer.value) << where;
        break;
      case CASE_DIR_SIZE:
      case CASE_FIRST:
        EXPECT_EQ(got, platform_result(path)) << where;
        break;
      default:
        break;
    }
#ifndef _WIN32
    // The reference answers as the library does.
    int want_error = 0;
    const int32_t want = answers_get_size(asked, &want_error);
    EXPECT_EQ(want, got) << where << ", the reference";
    if (want == -1 && got == -1)
      EXPECT_EQ(want_error, error) << where << ", the reference";
#endif
  }
}

}  // namespace
