/* The case runner's groups of Windows' own: what the search makes of odd
 * paths, full paths at the edge of MAX_PATH, and the export table as a
 * loader sees it. Each answer must be what FindFirstFileA and FindClose
 * called in line give, the last error included. */
#include "kernel32.h"
#include "runner.h"

/* Relative paths resolve against the fixture's root. */
static void odd_paths(const struct runner *r, const char *group) {
  static const char *const kPaths[] = {
      "",
      "NUL",
      "CON",
      "COM1",
      "small.txt",
      ".\\small.txt",
      "sub\\..\\small.txt",
      "C:small.txt",
      "small.txt.",
      "small.txt ",
      "small.txt. .",
      "small.txt\\",
      "sub\\",
      "sub",
      "sub\\NUL",
      "s?b\\x",
      "s*\\x",
      "s*\\NUL",
      "C:\\win*\\NUL",
      "C:\\",
      "no-such-file",
      "no-such-folder\\x",
      "bad<name>",
      "small.txt/",
      "*.none",
      "sub\\*.txt",
      "sub\\*", /* "." first, a folder */
      "s?b\\a.txtx",
      "s*\\a.txtx",
      "m*.dat",
      "small.txt\x01\x02", /* control characters */
      "\xFF\xFE",          /* not ANSI text */
  };
  static char huge[64 * 1024 + 1];
  static char path[RUNNER_PATH_ROOM];
  unsigned i;
  runner_check(group, "into the fixture", SetCurrentDirectoryA(r->root), 1);
  for (i = 0; i < sizeof kPaths / sizeof kPaths[0]; ++i)
    runner_same_as_platform(group, kPaths[i], r->get_size, kPaths[i]);
  /* An earlier wildcard in a full path too, not only a relative one. */
  runner_same_as_platform(group, "full path, s*\\x", r->get_size,
                          runner_join(path, r->root, "s*\\x"));
  runner_join(path, "\\\\?\\", r->root);
  runner_same_as_platform(group, "\\\\?\\ and a full path", r->get_size,
                          runner_join(path, path, "small.txt"));
  for (i = 0; i < sizeof huge - 1; ++i) huge[i] = 'a';
  runner_same_as_platform(group, "64 KiB", r->get_size, huge);
  /* Out again, so that the root can be removed at the end. Not back to
   * where the process started: Wine for ARM64 starts it in a \\?\unix\
   * path, which cannot be set again. */
  runner_check(group, "out of the fixture", SetCurrentDirectoryA(".."), 1);
}

/* Past MAX_PATH, with and without the prefix that lifts the limit for the
 * wide functions, the ANSI search refuses both; at its edge, each full
 * path names a file of its own length where the system lets one be made:
 * Windows documents 259 bytes and the terminator, Wine finds one more. */
static void path_lengths(const struct runner *r, const char *group) {
  static const struct {
    const char *what;
    unsigned length;
  } kLengths[] = {
      {"259-byte path", 259},
      {"260-byte path", 260},
      {"261-byte path", 261},
  };
  static char path[RUNNER_PATH_ROOM], long_name[MAX_PATH + 20];
  unsigned i, at;
  for (i = 0; i < sizeof long_name - 1; ++i) long_name[i] = 'x';
  runner_join(path, r->root, long_name);
  SetLastError(0);
  runner_check(group, "longer than MAX_PATH", r->get_size(path), -1);
  runner_check(group, " its last error", (long)GetLastError(), 206);
  runner_join(path, "\\\\?\\", r->root);
  runner_join(path, path, long_name);
  SetLastError(0);
  runner_check(group, "\\\\?\\ and longer than MAX_PATH", r->get_size(path),
               -1);
  runner_check(group, " its last error", (long)GetLastError(), 206);
  for (i = 0; i < sizeof kLengths / sizeof kLengths[0]; ++i) {
    HANDLE file;
    runner_join(path, r->root, "");
    for (at = 0; path[at]; ++at) continue;
    while (at < kLengths[i].length) path[at++] = 'y';
    path[at] = '\0';
    file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, NULL);
    if (file != INVALID_HANDLE_VALUE) {
      SetFilePointerEx(file, (int64_t)kLengths[i].length, NULL, FILE_BEGIN);
      SetEndOfFile(file);
      CloseHandle(file);
    }
    runner_same_as_platform(group, kLengths[i].what, r->get_size, path);
    DeleteFileA(path);
  }
}

static void exports(const struct runner *r, const char *group) {
  static const char *const kNotExported[] = {
      "_GetSize", "GetSize@4", "_GetSize@4", "DllMain", "DllMain@12", "getsize",
  };
  unsigned i;
  FARPROC by_name = GetProcAddress(r->module, "GetSize");
  runner_check(group, "by name", by_name != NULL, 1);
  runner_check(group, "ordinal 1 is GetSize",
               GetProcAddress(r->module, MAKEINTRESOURCEA(1)) == by_name, 1);
  runner_check(group, "nothing at ordinal 2",
               GetProcAddress(r->module, MAKEINTRESOURCEA(2)) == NULL, 1);
  for (i = 0; i < sizeof kNotExported / sizeof kNotExported[0]; ++i)
    runner_check(group, kNotExported[i],
                 GetProcAddress(r->module, kNotExported[i]) == NULL, 1);
#ifdef GETSIZE_LINKED
  runner_check(group, "the import is the export",
               (void *)by_name == (void *)r->get_size, 1);
#endif
}

const struct runner_group platform_groups[] = {
    {"exports", exports},
    {"odd paths", odd_paths},
    {"path lengths", path_lengths},
};
const int platform_group_count =
    sizeof platform_groups / sizeof platform_groups[0];
