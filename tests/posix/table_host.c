/* A C host of the Linux library, needing nothing but the C library, so that
 * it builds and runs against any of them (musl as well as glibc, where no
 * C++ test framework exists for the one). Each answer is checked against
 * what the C library itself says of the same path: lstat and stat for a
 * plain path, readdir and fnmatch for a pattern.
 *   table_host LIBRARY      exit code 0 when every check passes
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <fnmatch.h>
#include <ftw.h>
#include <limits.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "answers.h"

static answers_get_size_fn g_get_size;
static char g_dir[256]; /* a folder under $TMPDIR, short enough */
static int g_failed;

static void check(const char *what, long long got, long long want) {
  printf("%s %s: %lld", got == want ? "ok  " : "FAIL", what, got);
  if (got != want) {
    printf(", expected %lld", want);
    g_failed = 1;
  }
  printf("\n");
}

static const char *in_dir(char *out, const char *name) {
  snprintf(out, PATH_MAX, "%s/%s", g_dir, name);
  return out;
}

/* fnmatch agrees with the library for the ASCII patterns asked here ('?'
 * is one byte for both). */
static int fn_match(const char *pattern, const char *name) {
  return fnmatch(pattern, name, 0) == 0;
}

#define GIB (1024ll * 1024 * 1024)

static const struct {
  const char *name;
  long long size;
} kFiles[] = {
    {"empty", 0},
    {"small.txt", 4242},
    {"two_gib", 2 * GIB},
    {"three_gib", 3 * GIB},
    {"four_gib_less_three", 4 * GIB - 3},
    {"four_gib_less_two", 4 * GIB - 2},
    {"four_gib_less_one", 4 * GIB - 1},
    {"five_gib", 5 * GIB},
    {".hidden", 5},
    {"\xC3\xA9.txt", 2},         /* a two-byte character */
    {"\xE2\x82\xAC.bin", 3},     /* three bytes */
    {"\xF0\x9F\x98\x80.bin", 4}, /* four bytes */
    {"sub/inner.dat", 6},
};

/* Paths in the test folder; a pattern when it has '*' or '?' after its
 * last '/'. UTF-8 patterns name the entry they must find. */
static const struct {
  const char *path;
  const char *finds; /* for UTF-8 patterns: the entry, or "" for none */
} kCases[] = {
    {"empty", NULL},
    {"small.txt", NULL},
    {"two_gib", NULL},
    {"three_gib", NULL},
    {"four_gib_less_three", NULL},
    {"four_gib_less_two", NULL},
    {"four_gib_less_one", NULL},
    {"five_gib", NULL},
    {"missing", NULL},
    {"missing/file", NULL},
    {"small.txt/", NULL},
    {"sub", NULL},
    {"sub/", NULL},
    {"to_small", NULL},
    {"dangling", NULL},
    {"loop", NULL},
    {"*.txt", NULL},
    {"sm?ll.*", NULL},
    {"*_gib", NULL},
    {"four_gib_less_t*", NULL},
    {"*", NULL},
    {".*", NULL},
    {"to_s*", NULL},
    {"dang*", NULL},
    {"s*", NULL},
    {"sub/*", NULL},
    {"none*", NULL},
    {"missing/*", NULL},
    {"?.txt", "\xC3\xA9.txt"},
    {"??.txt", ""},
    {"?.bin", "\xE2\x82\xAC.bin"},
    {"*\x80.bin", ""},
    {"\xF0\x9F\x98\x80.*", "\xF0\x9F\x98\x80.bin"},
    {"\xC3\xA9.txt", "\xC3\xA9.txt"},
};
enum { kCaseCount = sizeof kCases / sizeof kCases[0] };

static int32_t g_want[kCaseCount];
static char g_paths[kCaseCount][PATH_MAX];

static void expectations(void) {
  int i;
  for (i = 0; i < kCaseCount; ++i) {
    const char *path = in_dir(g_paths[i], kCases[i].path);
    const char *slash = strrchr(path, '/');
    char dir[PATH_MAX], entry[PATH_MAX];
    if (kCases[i].finds) {
      g_want[i] = kCases[i].finds[0]
                      ? answers_plain(in_dir(entry, kCases[i].finds), NULL)
                      : -1;
    } else if (strpbrk(slash + 1, "*?")) {
      snprintf(dir, sizeof dir, "%.*s", (int)(slash - path), path);
      g_want[i] = answers_pattern(dir, slash + 1, fn_match);
    } else {
      g_want[i] = answers_plain(path, NULL);
    }
  }
}

static void make_tree(void) {
  char path[PATH_MAX];
  unsigned i;
  const char *tmp = getenv("TMPDIR");
  if ((size_t)snprintf(g_dir, sizeof g_dir, "%s/getsize-c-XXXXXX",
                       tmp ? tmp : "/tmp") >= sizeof g_dir ||
      !mkdtemp(g_dir)) {
    perror("mkdtemp");
    exit(2);
  }
  mkdir(in_dir(path, "sub"), 0755);
  for (i = 0; i < sizeof kFiles / sizeof kFiles[0]; ++i) {
    int fd = open(in_dir(path, kFiles[i].name), O_WRONLY | O_CREAT, 0644);
    if (fd < 0 || ftruncate(fd, kFiles[i].size) != 0) {
      perror(path);
      exit(2);
    }
    close(fd);
  }
  if (symlink("small.txt", in_dir(path, "to_small")) != 0 ||
      symlink("nowhere", in_dir(path, "dangling")) != 0 ||
      symlink("loop", in_dir(path, "loop")) != 0) {
    perror("symlink");
    exit(2);
  }
}

static int remove_entry(const char *path, const struct stat *st, int kind,
                        struct FTW *walk) {
  (void)st, (void)kind, (void)walk;
  return remove(path);
}

/* Depth first, links themselves: no shell, whatever TMPDIR's name holds. */
static void remove_tree(void) {
  if (nftw(g_dir, remove_entry, 16, FTW_DEPTH | FTW_PHYS) != 0)
    fprintf(stderr, "cannot remove %s\n", g_dir);
}

/* Every case from a thread; failures are counted, not printed, so that a
 * thread with a small stack spends it on the calls alone. */
static void *all_cases(void *rounds) {
  long wrong = 0;
  int r, i;
  for (r = 0; r < *(const int *)rounds; ++r)
    for (i = 0; i < kCaseCount; ++i)
      wrong += g_get_size(g_paths[i]) != g_want[i];
  return (void *)wrong;
}

static long on_threads(int count, int rounds, size_t stack) {
  pthread_t threads[16];
  pthread_attr_t attr;
  long wrong = 0;
  int i, started = 0;
  pthread_attr_init(&attr);
  if (stack && pthread_attr_setstacksize(&attr, stack) != 0) return -1;
  for (i = 0; i < count; ++i)
    started += pthread_create(&threads[i], &attr, all_cases, &rounds) == 0;
  for (i = 0; i < started; ++i) {
    void *result;
    pthread_join(threads[i], &result);
    wrong += (long)result;
  }
  pthread_attr_destroy(&attr);
  return started == count ? wrong : -1;
}

int main(int argc, char **argv) {
  int free_fd, i;
  size_t small_stack = 12 * 1024; /* the call's 8 KiB, the thread's own */
  if (argc != 2) {
    fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
    return 2;
  }
  if (!(g_get_size = answers_load(argv[1]))) return 2;
  make_tree();
  expectations();
  free_fd = answers_lowest_free_fd();

  for (i = 0; i < kCaseCount; ++i)
    check(kCases[i].path, g_get_size(g_paths[i]), g_want[i]);
  check("NULL", g_get_size(NULL), -1);
  check("empty path", g_get_size(""), -1);
  check("8 threads at once, wrong answers", on_threads(8, 200, 0), 0);
  if (small_stack < (size_t)PTHREAD_STACK_MIN) small_stack = PTHREAD_STACK_MIN;
  check("every case on a thread of 12 KiB, wrong answers",
        on_threads(1, 1, small_stack), 0);
  check("lowest free descriptor after every call", answers_lowest_free_fd(),
        free_fd);

  remove_tree();
  printf(g_failed ? "FAILED\n" : "all passed\n");
  return g_failed;
}
