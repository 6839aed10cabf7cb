/* A host with no C runtime: KERNEL32 only, an entry point of its own. It
 * runs where no C runtime exists (Windows on ARM64 here), and, built the same
 * way, beside the x86 and x64 DLLs, so that any difference between the three
 * shows. Built with GETSIZE_LINKED, it imports GetSize through an import
 * library instead of loading the DLL, as an MSVC project does.
 *   bare_host DLL            the tables below; exit code 0 when all pass
 *   bare_host DLL PATH...    each path's size, one a line
 */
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

#define GIB (1024ull * 1024 * 1024)

static const struct {
  const char *name;
  unsigned long long size;
} kFiles[] = {
    {"empty", 0},
    {"small.txt", 4242},
    {"one.dat", 1},
    {"two_gib", 2 * GIB},
    {"three_gib", 3 * GIB},
    {"four_gib_less_one", 4 * GIB - 1},
    {"four_gib_less_two", 4 * GIB - 2},
    {"five_gib", 5 * GIB},
    {"sub\\a.txtx", 7},
    /* Made in this order: no order is imposed on Windows, a pattern's
     * answer is the search's first entry. */
    {"m5.dat", 10},
    {"m4.dat", 11},
    {"m3.dat", 12},
    {"m2.dat", 13},
    {"m1.dat", 14},
    {"m0.dat", 15},
};

static const struct {
  const char *what;
  const char *path; /* in the test folder */
  long want;
} kSizes[] = {
    {"0 bytes", "empty", 0},
    {"small file", "small.txt", 4242},
    {"1 byte", "one.dat", 1},
    {"2 GiB reads as negative", "two_gib", -2147483647l - 1},
    {"3 GiB reads as negative", "three_gib", -1073741824},
    {"4 GiB - 2 reads as -2", "four_gib_less_two", -2},
    {"4 GiB - 1 is too large", "four_gib_less_one", -2},
    {"5 GiB is too large", "five_gib", -2},
    {"missing", "no-such-file", -1},
    {"missing folder", "no-such-folder\\file", -1},
    {"pattern with one match", "*.txt", 4242},
    {"pattern with ?", "sm?ll.*", 4242},
    {"pattern without a match", "*.none", -1},
};

static void size_rules(get_size_fn get_size) {
  char path[PATH_ROOM];
  WIN32_FIND_DATAA found;
  HANDLE search;
  unsigned i;
  for (i = 0; i < sizeof kSizes / sizeof kSizes[0]; ++i)
    check(kSizes[i].what, get_size(join(path, g_dir, kSizes[i].path)),
          kSizes[i].want);
  SetLastError(0x1234);
  check("null path", get_size(NULL), -1);
  check(" its last error", (long)GetLastError(), 87); /* invalid parameter */
  /* A folder reports what the platform's search reports for it. */
  join(path, g_dir, "sub");
  search = FindFirstFileA(path, &found);
  check("folder", get_size(path),
        search == INVALID_HANDLE_VALUE ? -1 : (long)found.nFileSizeLow);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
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

static DWORD WINAPI calls(void *unused) {
  static const char *const names[] = {"small.txt", "no-such-file", "*.txt"};
  static const int32_t want[] = {4242, -1, 4242};
  char path[3][PATH_ROOM];
  int i;
  (void)unused;
  for (i = 0; i < 3; ++i) join(path[i], g_dir, names[i]);
  for (i = 0; i < kCallsPerThread; ++i)
    if (g_get_size(path[i % 3]) != want[i % 3])
      __atomic_add_fetch(&g_wrong, 1, __ATOMIC_SEQ_CST);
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
  check("sub folder", CreateDirectoryA(join(path, g_dir, "sub"), NULL), 1);
  for (i = 0; i < sizeof kFiles / sizeof kFiles[0]; ++i)
    check(kFiles[i].name, make_file(kFiles[i].name, kFiles[i].size), 1);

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
    size_rules(get_size);
    windows_paths(get_size);
    path_length_edge(get_size);
    threads_at_once(get_size);
  } else {
    check("load", 0, 1);
  }
#ifndef GETSIZE_LINKED
  if (dll) FreeLibrary(dll);
#endif

  for (i = 0; i < sizeof kFiles / sizeof kFiles[0]; ++i)
    DeleteFileA(join(path, g_dir, kFiles[i].name));
  RemoveDirectoryA(join(path, g_dir, "sub"));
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
