/* The runner's platform layer on Windows, KERNEL32 alone and an entry
 * point of its own, so that it runs where no C runtime exists (ARM64 here)
 * and beside the x86 and x64 DLLs alike. FindFirstFileA and FindClose
 * called in line are the platform's own answer, and the last error its
 * reason. Built with GETSIZE_LINKED, GetSize comes through an import
 * library, as an MSVC project takes it. */
#include "answers.h"
#include "kernel32.h"
#include "runner.h"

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

const unsigned platform_maker = CASE_BY_WINDOWS;
const char platform_resources_name[] = "handles";
const char platform_own_name[] = "FindFirstFileA in line";
const int platform_reason_after_success = 1;
/* Each call a round trip to the Wine server: fewer rounds. */
const int platform_thread_rounds = 5;
#ifdef GETSIZE_LINKED
const int platform_loads = 0; /* a linked DLL stays loaded */
#else
const int platform_loads = 1;
#endif

const struct case_answer *platform_answer(const struct case_row *row) {
  return &row->on_windows;
}

void platform_say(const char *text) {
  DWORD length = 0, written;
  while (text[length]) ++length;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, length, &written, NULL);
}

void *platform_load(const char *library) {
#ifdef GETSIZE_LINKED
  return GetModuleHandleA(library);
#else
  return LoadLibraryA(library);
#endif
}

runner_get_size platform_find(void *module) {
#ifdef GETSIZE_LINKED
  (void)module;
  return GetSize;
#else
  return (runner_get_size)(void *)GetProcAddress(module, "GetSize");
#endif
}

int platform_unload(void *module) { return FreeLibrary(module) != 0; }

int platform_is_loaded(const char *library) {
  return GetModuleHandleA(library) != NULL;
}

long platform_error(void) { return (long)GetLastError(); }
void platform_set_error(long value) { SetLastError((DWORD)value); }

static char *decimal(char *end, unsigned value) {
  *--end = '\0';
  do *--end = (char)('0' + value % 10);
  while (value /= 10);
  return end;
}

/* A name of its own, as mkdtemp finds one: one a failed run left behind
 * is passed over. */
int platform_make_root(char *root) {
  char temp[MAX_PATH], pid[12], n[12];
  unsigned i;
  if (!GetTempPathA(MAX_PATH - 40, temp)) return 0;
  runner_join(temp, temp, "getsize-runner-");
  runner_join(temp, temp, decimal(pid + sizeof pid, GetCurrentProcessId()));
  for (i = 0; i < 1000; ++i) {
    runner_join(root, runner_join(root, temp, "-"), decimal(n + sizeof n, i));
    runner_join(root, root, "\\");
    if (CreateDirectoryA(root, NULL)) return 1;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return 0;
  }
  return 0;
}

int platform_remove_root(const char *root) {
  return RemoveDirectoryA(root) != 0;
}

/* Sparse, so that 5 GiB costs nothing. */
static int make_file(const char *path, unsigned long long size) {
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  DWORD ignored;
  int ok;
  if (file == INVALID_HANDLE_VALUE) return 0;
  DeviceIoControl(file, FSCTL_SET_SPARSE, NULL, 0, NULL, 0, &ignored, NULL);
  ok = SetFilePointerEx(file, (int64_t)size, NULL, FILE_BEGIN) &&
       SetEndOfFile(file);
  CloseHandle(file);
  return ok;
}

/* No links nor modes here: the table's CASE_BY_WINDOWS leaves them out. */
int platform_make(const char *path, const struct case_entry *e) {
  switch (e->kind) {
    case CASE_FILE:
      return make_file(path, e->size);
    case CASE_DIR:
      return CreateDirectoryA(path, NULL) != 0;
    default:
      return 0;
  }
}

int platform_unmake(const char *path, const struct case_entry *e) {
  return e->kind == CASE_DIR ? RemoveDirectoryA(path) != 0
                             : DeleteFileA(path) != 0;
}

/* NULL is the library's own to refuse: the search takes no NULL. */
int platform_own_answer(const char *path, int32_t *result, long *error) {
  WIN32_FIND_DATAA found;
  HANDLE search;
  if (!path) return 0;
  search = FindFirstFileA(path, &found);
  *result =
      search == INVALID_HANDLE_VALUE
          ? -1
          : answers_size_result((unsigned long long)found.nFileSizeHigh << 32 |
                                found.nFileSizeLow);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  *error = (long)GetLastError();
  return 1;
}

int platform_ask_as_other_user(runner_get_size get_size, const char *path,
                               const char *root, struct runner_asked *a) {
  (void)get_size, (void)path, (void)root, (void)a;
  platform_say("no other user here\n");
  return 0;
}

/* The handles this process holds, counted one by one among the first 16 Ki
 * handle values: Wine's GetProcessHandleCount reports 0 whatever is open. */
long platform_resources(void) {
  long count = 0;
  DWORD flags;
  uintptr_t value;
  for (value = 4; value < 4 * 16384; value += 4)
    count += GetHandleInformation((HANDLE)value, &flags) != 0;
  return count;
}

/* None: Wine gives a thread asked for 64 KiB (Windows' smallest) room for
 * 200 KiB of locals and more, so no small stack can be shown here. */
size_t platform_small_stack(void) { return 0; }

struct thread_work {
  void (*work)(long *);
  long *wrong;
};

static DWORD WINAPI thread_main(void *arg) {
  const struct thread_work *w = arg;
  w->work(w->wrong);
  return 0;
}

int platform_run_threads(int count, size_t stack, void (*work)(long *),
                         long *wrong) {
  HANDLE threads[16];
  struct thread_work works[16];
  int i, started = 0;
  if (count > 16) return 0;
  for (i = 0; i < count; ++i) {
    works[i].work = work;
    works[i].wrong = &wrong[i];
    threads[i] =
        CreateThread(NULL, stack, thread_main, &works[i],
                     stack ? STACK_SIZE_PARAM_IS_A_RESERVATION : 0, NULL);
    started += threads[i] != NULL;
  }
  for (i = 0; i < count; ++i) {
    if (!threads[i]) continue;
    WaitForSingleObject(threads[i], INFINITE);
    CloseHandle(threads[i]);
  }
  return started;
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
  static char *words[64];
  char *line = GetCommandLineA(), *library;
  int count = 0;
  next_word(&line); /* the program */
  library = next_word(&line);
  if (!library) {
    platform_say("usage: case_runner DLL [PATH...]\n");
    ExitProcess(2);
  }
  while (count < 64 && (words[count] = next_word(&line)) != NULL) ++count;
  ExitProcess((unsigned)runner_main(library, words, count));
}
