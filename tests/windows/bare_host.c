/* A host with no C runtime: KERNEL32 only, an entry point of its own. It
 * runs where no C runtime exists (Windows on ARM64 here), and, built the same
 * way, beside the x86 and x64 DLLs, so that any difference between the three
 * shows. Built with GETSIZE_LINKED, it imports GetSize through an import
 * library instead of loading the DLL, as an MSVC project does.
 *   bare_host DLL            the tables below; exit code 0 when all pass
 *   bare_host DLL PATH...    each path's size, one a line
 */
#include "cases.h"
#include "getsize.h"
#include "kernel32.h"

typedef int32_t(GETSIZE_CALL *get_size_fn)(const char *);

/* The compiler may emit calls to these for copies and clears. */
void *memset(void *dst, int c, size_t n) {
  volatile unsigned char *d = dst;
  while (n--) *d++ = (unsigned char)c;
  return dst;
}
void *memcpy(void *dst, const void *src, size_t n) {
  volatile unsigned char *d = dst;
  const unsigned char *s = src;
  while (n--) *d++ = *s++;
  return dst;
}

static void say(const char *text) {
  DWORD length = 0, written;
  while (text[length]) ++length;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, length, &written, NULL);
}

/* 32 bits are enough, and need no 64-bit division from a runtime. */
static void say_int(long value) {
  char digits[16], *at = digits + sizeof digits;
  unsigned long magnitude = value < 0 ? 0ul - value : (unsigned long)value;
  *--at = '\0';
  do *--at = (char)('0' + magnitude % 10);
  while (magnitude /= 10);
  if (value < 0) *--at = '-';
  say(at);
}

/* Room for paths longer than MAX_PATH, which the search must refuse. */
#define PATH_ROOM 600

/* dst = a followed by b, within PATH_ROOM. */
static char *join(char *dst, const char *a, const char *b) {
  char *at = dst, *end = dst + PATH_ROOM - 1;
  while (*a && at < end) *at++ = *a++;
  while (*b && at < end) *at++ = *b++;
  *at = '\0';
  return dst;
}

static const char *g_dll;
static char g_dir[PATH_ROOM];
static int g_failed;

static void check(const char *what, long got, long want) {
  say(got == want ? "ok    " : "FAIL  ");
  say(what);
  say(": ");
  say_int(got);
  if (got != want) {
    say(", expected ");
    say_int(want);
    g_failed = 1;
  }
  say("\n");
}

static int make_file(const char *name, unsigned long long size) {
  char path[PATH_ROOM];
  HANDLE file = CreateFileA(join(path, g_dir, name), GENERIC_WRITE, 0, NULL,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  DWORD ignored;
  int ok;
  if (file == INVALID_HANDLE_VALUE) return 0;
  DeviceIoControl(file, FSCTL_SET_SPARSE, NULL, 0, NULL, 0, &ignored, NULL);
  ok = SetFilePointerEx(file, (int64_t)size, NULL, FILE_BEGIN) &&
       SetEndOfFile(file);
  CloseHandle(file);
  return ok;
}

/* No call of the library's leaves this as the last error. */
#define STALE 0x1234

/* What this host makes of the table's fixture: no link, no name Windows
 * cannot hold, no folder with a mode of its own (the Linux C host's) nor
 * what it holds. */
static int starts_with_folder(const char *path, const char *folder) {
  while (*folder && *path == *folder) ++path, ++folder;
  return !*folder && *path == '/';
}

static int made_here(const struct case_entry *e) {
  const char *at;
  int i;
  if (e->kind == CASE_LINK) return 0;
  for (at = e->name; *at; ++at)
    if (*at == '*' || *at == '\\') return 0;
  for (i = 0; i < kCaseFixtureCount; ++i)
    if (kCaseFixture[i].mode >= 0 &&
        (e == &kCaseFixture[i] ||
         starts_with_folder(e->name, kCaseFixture[i].name)))
      return 0;
  return 1;
}

static int make_fixture(void) {
  char path[PATH_ROOM];
  int i, ok = 1;
  for (i = 0; i < kCaseFixtureCount; ++i) {
    const struct case_entry *e = &kCaseFixture[i];
    if (!made_here(e)) continue;
    if (e->kind == CASE_DIR)
      ok &= CreateDirectoryA(join(path, g_dir, e->name), NULL) != 0;
    else
      ok &= make_file(e->name, e->size);
  }
  return ok;
}

static void remove_fixture(void) {
  char path[PATH_ROOM];
  int i;
  for (i = kCaseFixtureCount; i-- > 0;) {
    const struct case_entry *e = &kCaseFixture[i];
    if (!made_here(e)) continue;
    join(path, g_dir, e->name);
    if (e->kind == CASE_DIR)
      RemoveDirectoryA(path);
    else
      DeleteFileA(path);
  }
}

/* A row's path under the fixture; NULL, the empty path and full ones as
 * they are. */
static const char *in_dir(char *out, const char *path) {
  if (!path || !path[0] || path[0] == '/') return path;
  return join(out, g_dir, path);
}

static int asked_here(const struct case_row *row) {
  return row->on_windows.kind != CASE_NOT_ASKED &&
         row->on_windows.kind != CASE_REFUSED && row->forms != CASE_NOBODY;
}

static void as_in_line(get_size_fn get_size, const char *what,
                       const char *path);

/* Every Windows row of the table, each with a stale last error: the
 * row's answer, and the answer and last error of FindFirstFileA and
 * FindClose called in line. */
static void table_rows(get_size_fn get_size) {
  char path[PATH_ROOM];
  int i;
  for (i = 0; i < kCaseRowCount; ++i) {
    const struct case_row *row = &kCaseRows[i];
    const struct case_answer *want = &row->on_windows;
    const char *asked = in_dir(path, row->path);
    long got, error;
    if (!asked_here(row)) continue;
    SetLastError(STALE);
    got = get_size(asked);
    error = (long)GetLastError();
    if (want->kind == CASE_SIZE) check(row->shown, got, want->value);
    if (want->kind == CASE_ERROR) {
      check(row->shown, got, -1);
      check(" its last error", error, want->value);
    }
    if (asked) as_in_line(get_size, row->shown, asked);
  }
}

static int32_t size_result(const WIN32_FIND_DATAA *found) {
  if (found->nFileSizeHigh || found->nFileSizeLow == 0xFFFFFFFFul) return -2;
  return (int32_t)found->nFileSizeLow;
}

/* GetSize must answer as FindFirstFileA and FindClose called in line do,
 * the last error included. */
static void as_in_line(get_size_fn get_size, const char *what,
                       const char *path) {
  WIN32_FIND_DATAA found;
  HANDLE search;
  int32_t got, want;
  DWORD got_error, want_error;
  SetLastError(0x1234);
  got = get_size(path);
  got_error = GetLastError();
  SetLastError(0x1234);
  search = FindFirstFileA(path, &found);
  want = search == INVALID_HANDLE_VALUE ? -1 : size_result(&found);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  want_error = GetLastError();
  check(what, got, want);
  check(" its last error", (long)got_error, (long)want_error);
}

static long handles(void);

/* What Windows' own search makes of odd paths, and the last error it
 * leaves: GetSize must give both exactly as FindFirstFileA and FindClose
 * called in line do. Relative paths resolve against the test folder. */
static void windows_paths(get_size_fn get_size) {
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
  char path[PATH_ROOM], long_name[MAX_PATH + 20];
  unsigned i;
  const long before = handles();
  SetCurrentDirectoryA(g_dir);
  for (i = 0; i < sizeof kPaths / sizeof kPaths[0]; ++i)
    as_in_line(get_size, kPaths[i], kPaths[i]);
  /* An earlier wildcard in a full path too, not only a relative one. */
  as_in_line(get_size, "full path, s*\\x", join(path, g_dir, "s*\\x"));
  join(path, "\\\\?\\", g_dir);
  as_in_line(get_size, "\\\\?\\ and a full path",
             join(path, path, "small.txt"));
  for (i = 0; i < sizeof huge - 1; ++i) huge[i] = 'a';
  as_in_line(get_size, "64 KiB", huge);
  check("handles after the odd paths", handles(), before);
  /* Out of the folder, so that it can be removed at the end. Not back to
   * where the process started: Wine for ARM64 starts it in a \\?\unix\
   * path, which cannot be set again. */
  check("out of the test folder", SetCurrentDirectoryA(".."), 1);
  /* Past MAX_PATH, with and without the prefix that lifts the limit for
   * the wide functions: the ANSI search refuses both. */
  for (i = 0; i < sizeof long_name - 1; ++i) long_name[i] = 'x';
  long_name[i] = '\0';
  SetLastError(0);
  check("longer than MAX_PATH", get_size(join(path, g_dir, long_name)), -1);
  check(" its last error", (long)GetLastError(), 206);
  join(path, "\\\\?\\", g_dir);
  join(path, path, long_name);
  check("\\\\?\\ and longer than MAX_PATH", get_size(path), -1);
  check(" its last error", (long)GetLastError(), 206);
}

/* Full paths at the edge of MAX_PATH, each naming a file of its own length
 * where the system lets one be made: Windows documents 259 bytes and the
 * terminator, Wine finds one more. */
static void path_length_edge(get_size_fn get_size) {
  static const struct {
    const char *what;
    unsigned length;
  } kLengths[] = {
      {"259-byte path", 259},
      {"260-byte path", 260},
      {"261-byte path", 261},
  };
  char path[PATH_ROOM];
  unsigned i, at;
  for (i = 0; i < sizeof kLengths / sizeof kLengths[0]; ++i) {
    HANDLE file;
    join(path, g_dir, "");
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
    as_in_line(get_size, kLengths[i].what, path);
    DeleteFileA(path);
  }
}

static void exports(HMODULE dll) {
  static const char *const kNotExported[] = {
      "_GetSize", "GetSize@4", "_GetSize@4", "DllMain", "DllMain@12", "getsize",
  };
  unsigned i;
  FARPROC by_name = GetProcAddress(dll, "GetSize");
  check("export by name", by_name != NULL, 1);
  check("ordinal 1 is GetSize",
        GetProcAddress(dll, MAKEINTRESOURCEA(1)) == by_name, 1);
  check("nothing at ordinal 2",
        GetProcAddress(dll, MAKEINTRESOURCEA(2)) == NULL, 1);
  for (i = 0; i < sizeof kNotExported / sizeof kNotExported[0]; ++i)
    check(kNotExported[i], GetProcAddress(dll, kNotExported[i]) == NULL, 1);
}

/* The handles this process holds, counted one by one among the first 16 Ki
 * handle values: Wine's GetProcessHandleCount reports 0 whatever is open. */
static long handles(void) {
  long count = 0;
  DWORD flags;
  uintptr_t value;
  for (value = 4; value < 4 * 16384; value += 4)
    count += GetHandleInformation((HANDLE)value, &flags) != 0;
  return count;
}

#ifndef GETSIZE_LINKED /* a linked DLL stays loaded */
static void load_and_unload(void) {
  char path[PATH_ROOM];
  long before = handles();
  HMODULE dll = LoadLibraryA(g_dll);
  int i, all_ok = 1;
  check("handles are counted", before > 0, 1);
  check("load without a call", dll != NULL, 1);
  check("unload without a call", dll && FreeLibrary(dll), 1);
  check("unloaded", GetModuleHandleA(g_dll) == NULL, 1);
  check("handles after one load", handles(), before);
  join(path, g_dir, "small.txt");
  for (i = 0; i < 200; ++i) {
    get_size_fn get_size;
    dll = LoadLibraryA(g_dll);
    get_size = dll ? (get_size_fn)(void *)GetProcAddress(dll, "GetSize") : NULL;
    if (!get_size || (i % 2 && get_size(path) != 4242) || !FreeLibrary(dll))
      all_ok = 0;
  }
  check("200 loads and unloads", all_ok, 1);
  check("handles after 200 loads", handles(), before);
}
#endif

enum { kThreads = 8, kCallsPerThread = 200 };

static get_size_fn g_get_size;
static volatile long g_wrong;

/* The rows with an answer of their own, as each thread asks them. */
static char g_paths[kCaseRowCount][PATH_ROOM];
static const struct case_row *g_rows[kCaseRowCount];
static int g_threaded;

static void threaded_rows(void) {
  int i;
  for (i = 0; i < kCaseRowCount; ++i) {
    const struct case_row *row = &kCaseRows[i];
    if (!asked_here(row) || !row->path ||
        (row->on_windows.kind != CASE_SIZE &&
         row->on_windows.kind != CASE_ERROR))
      continue;
    in_dir(g_paths[g_threaded], row->path);
    g_rows[g_threaded++] = row;
  }
}

static DWORD WINAPI calls(void *unused) {
  int i;
  (void)unused;
  for (i = 0; i < kCallsPerThread; ++i) {
    const struct case_answer *want = &g_rows[i % g_threaded]->on_windows;
    int32_t got;
    SetLastError(STALE);
    got = g_get_size(g_paths[i % g_threaded]);
    if (want->kind == CASE_SIZE
            ? got != want->value
            : got != -1 || (long)GetLastError() != want->value)
      __atomic_add_fetch(&g_wrong, 1, __ATOMIC_SEQ_CST);
  }
  return 0;
}

static int run_threads(void) {
  HANDLE threads[kThreads];
  int i, started = 0;
  for (i = 0; i < kThreads; ++i) {
    threads[i] = CreateThread(NULL, 0, calls, NULL, 0, NULL);
    started += threads[i] != NULL;
  }
  for (i = 0; i < kThreads; ++i) {
    if (!threads[i]) continue;
    WaitForSingleObject(threads[i], INFINITE);
    CloseHandle(threads[i]);
  }
  return started;
}

static void threads_at_once(get_size_fn get_size) {
  long before;
  g_get_size = get_size;
  /* A first round, so that whatever the system keeps for threads it keeps
   * before the count. */
  run_threads();
  before = handles();
  check("threads started", run_threads(), kThreads);
  check("wrong answers from threads", g_wrong, 0);
  check("handles after the threads", handles(), before);
}

static void tables(void) {
  char path[PATH_ROOM], temp[MAX_PATH], id[12];
  HMODULE dll;
  get_size_fn get_size;
  unsigned i, length = 0;
  GetTempPathA(MAX_PATH - 40, temp);
  for (i = GetCurrentProcessId(); i; i /= 10)
    id[length++] = (char)('0' + i % 10);
  id[length++] = '\\';
  id[length] = '\0';
  join(g_dir, join(path, temp, "getsize-bare-"), id);
  check("test folder", CreateDirectoryA(g_dir, NULL), 1);
  check("the table's fixture", make_fixture(), 1);
  threaded_rows();

#ifdef GETSIZE_LINKED
  /* Loaded with the process, through the import library. */
  dll = GetModuleHandleA(g_dll);
  get_size = GetSize;
  check("the import is the export",
        dll && (void *)GetProcAddress(dll, "GetSize") == (void *)get_size, 1);
#else
  load_and_unload();
  dll = LoadLibraryA(g_dll);
  get_size = dll ? (get_size_fn)(void *)GetProcAddress(dll, "GetSize") : NULL;
#endif
  if (get_size) {
    exports(dll);
    table_rows(get_size);
    windows_paths(get_size);
    path_length_edge(get_size);
    threads_at_once(get_size);
  } else {
    check("load", 0, 1);
  }
#ifndef GETSIZE_LINKED
  if (dll) FreeLibrary(dll);
#endif

  remove_fixture();
  check("test folder removed", RemoveDirectoryA(g_dir), 1);
}

/* The command line's words, split at spaces; a word in double quotes may
 * hold spaces. */
static char *next_word(char **line) {
  char *at = *line, *word;
  while (*at == ' ' || *at == '\t') ++at;
  if (!*at) return NULL;
  if (*at == '"') {
    word = ++at;
    while (*at && *at != '"') ++at;
  } else {
    word = at;
    while (*at && *at != ' ' && *at != '\t') ++at;
  }
  if (*at) *at++ = '\0';
  *line = at;
  return word;
}

void host_main(void) {
  char *line = GetCommandLineA(), *word;
  next_word(&line); /* the program */
  g_dll = next_word(&line);
  if (!g_dll) {
    say("usage: bare_host DLL [PATH...]\n");
    ExitProcess(2);
  }
  word = next_word(&line);
  if (!word) {
    tables();
    say(g_failed ? "FAILED\n" : "all passed\n");
    ExitProcess(g_failed);
  } else {
    HMODULE dll = LoadLibraryA(g_dll);
    get_size_fn get_size =
        dll ? (get_size_fn)(void *)GetProcAddress(dll, "GetSize") : NULL;
    if (!get_size) ExitProcess(3);
    for (; word; word = next_word(&line)) {
      say_int(get_size(word));
      say("  ");
      say(word);
      say("\n");
    }
    ExitProcess(0);
  }
}
