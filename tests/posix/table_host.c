/* A C host of the Linux library, needing nothing but the C library, so that
 * it builds and runs against any of them (musl as well as glibc, where no
 * C++ test framework exists for the one). It makes the table of cases'
 * fixture (cases.h, from tests/cases/cases.txt) and asks every Linux row,
 * each with a stale errno: the library's answer and errno after -1 must be
 * the row's, and so must the reference's (answers.h), so that a wrong row
 * or a wrong reference shows too.
 *   table_host LIBRARY      exit code 0 when every check passes
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <ftw.h>
#include <limits.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "answers.h"
#include "cases.h"

/* No call of the library's leaves this in errno. */
enum { kStale = 4242 };

static answers_get_size_fn g_get_size;
static char g_dir[64]; /* under /tmp, where an unprivileged user may look */
static int g_failed;

static void check(const char *what, long long got, long long want) {
  printf("%s %s: %lld", got == want ? "ok  " : "FAIL", what, got);
  if (got != want) {
    printf(", expected %lld", want);
    g_failed = 1;
  }
  printf("\n");
}

/* Long enough for the table's longest path below the fixture; the empty
 * path and full paths are asked as they are. */
#define PATH_ROOM (2 * PATH_MAX)

static const char *in_dir(char *out, const char *name) {
  if (!name || !name[0] || name[0] == '/') return name;
  snprintf(out, PATH_ROOM, "%s/%s", g_dir, name);
  return out;
}

/* Modes set outright, so that no umask takes from them: an unprivileged
 * user must find all but a folder with a mode of its own. */
static void make_fixture(void) {
  char path[PATH_ROOM];
  int i;
  strcpy(g_dir, "/tmp/getsize-c-XXXXXX");
  if (!mkdtemp(g_dir) || chmod(g_dir, 0755) != 0) {
    perror("mkdtemp");
    exit(2);
  }
  for (i = 0; i < kCaseFixtureCount; ++i) {
    const struct case_entry *e = &kCaseFixture[i];
    int fd, ok = 1;
    in_dir(path, e->name);
    switch (e->kind) {
      case CASE_DIR:
        ok = mkdir(path, 0755) == 0 && chmod(path, 0755) == 0;
        break;
      case CASE_LINK:
        ok = symlink(e->target, path) == 0;
        break;
      case CASE_FILE:
        fd = open(path, O_WRONLY | O_CREAT, 0644);
        ok = fd >= 0 && fchmod(fd, 0644) == 0 &&
             ftruncate(fd, (off_t)e->size) == 0;
        if (fd >= 0) close(fd);
        break;
    }
    if (!ok) {
      perror(path);
      exit(2);
    }
  }
  /* Last, once what lies inside is made. */
  for (i = 0; i < kCaseFixtureCount; ++i)
    if (kCaseFixture[i].mode >= 0 && chmod(in_dir(path, kCaseFixture[i].name),
                                           (mode_t)kCaseFixture[i].mode) != 0) {
      perror(path);
      exit(2);
    }
}

static int remove_entry(const char *path, const struct stat *st, int kind,
                        struct FTW *walk) {
  (void)st, (void)walk;
  if (kind == FTW_DNR) chmod(path, 0755);
  return remove(path);
}

/* Depth first, links themselves: no shell, whatever the folder's name. */
static void remove_tree(void) {
  char path[PATH_ROOM];
  int i;
  for (i = 0; i < kCaseFixtureCount; ++i)
    if (kCaseFixture[i].mode >= 0)
      chmod(in_dir(path, kCaseFixture[i].name), 0755);
  if (nftw(g_dir, remove_entry, 16, FTW_DEPTH | FTW_PHYS) != 0)
    fprintf(stderr, "cannot remove %s\n", g_dir);
}

/* A row's answer and errno after -1, the library's and the reference's. */
struct asked {
  int32_t got, want;
  int got_err, want_err;
};

static void ask_here(const char *path, struct asked *a) {
  errno = kStale;
  a->got = g_get_size(path);
  a->got_err = errno;
  errno = kStale;
  a->want = answers_get_size(path, &a->want_err);
}

/* As an unprivileged user, in a child: root reaches any folder. */
static int ask_as_nobody(const char *path, struct asked *a) {
  int fds[2], status;
  pid_t child;
  fflush(stdout);
  if (pipe(fds) != 0 || (child = fork()) < 0) return 0;
  if (child == 0) {
    close(fds[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    ask_here(path, a);
    _exit(write(fds[1], a, sizeof *a) == sizeof *a ? 0 : 3);
  }
  close(fds[1]);
  waitpid(child, &status, 0);
  status = read(fds[0], a, sizeof *a) == sizeof *a && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
  close(fds[0]);
  return status;
}

/* A Linux row's answer: the result, and errno after -1 (or 0). */
static int32_t row_answer(const struct case_row *row, const char *path,
                          int *err) {
  struct stat st;
  *err = 0;
  switch (row->on_linux.kind) {
    case CASE_SIZE:
      return (int32_t)row->on_linux.value;
    case CASE_ERROR:
      *err = (int)row->on_linux.value;
      return -1;
    case CASE_DIR_SIZE:
      return stat(path, &st) == 0
                 ? answers_size_result((unsigned long long)st.st_size)
                 : -1;
    default:
      return -1;
  }
}

static int asked_on_linux(const struct case_row *row) {
  return row->on_linux.kind != CASE_NOT_ASKED &&
         row->on_linux.kind != CASE_REFUSED;
}

static void say_row(const struct case_row *row, const char *who, int32_t got,
                    int err, int32_t want, int want_err) {
  const int ok = got == want && (got != -1 || err == want_err);
  printf("%s line %d, %s, %s: %d", ok ? "ok  " : "FAIL", row->line, row->shown,
         who, got);
  if (got == -1) printf(" (errno %d)", err);
  if (!ok) {
    printf(", expected %d", want);
    if (want == -1) printf(" (errno %d)", want_err);
    g_failed = 1;
  }
  printf("\n");
}

static void ask_rows(void) {
  static char path[PATH_ROOM];
  int i;
  for (i = 0; i < kCaseRowCount; ++i) {
    const struct case_row *row = &kCaseRows[i];
    const char *p = in_dir(path, row->path);
    struct asked a;
    int32_t want;
    int want_err;
    if (!asked_on_linux(row)) continue;
    want = row_answer(row, p, &want_err);
    if (row->forms == CASE_NOBODY) {
      if (!ask_as_nobody(p, &a)) {
        printf("FAIL line %d, %s: cannot ask as an unprivileged user\n",
               row->line, row->shown);
        g_failed = 1;
        continue;
      }
    } else {
      ask_here(p, &a);
    }
    say_row(row, "the library", a.got, a.got_err, want, want_err);
    say_row(row, "the reference", a.want, a.want_err, want, want_err);
  }
}

/* The rows a thread asks, with their answers. */
static const char *g_paths[kCaseRowCount];
static int32_t g_want[kCaseRowCount];
static int g_want_err[kCaseRowCount];
static int g_threaded;

static void threaded_rows(void) {
  static char paths[kCaseRowCount][PATH_ROOM];
  int i;
  for (i = 0; i < kCaseRowCount; ++i) {
    const struct case_row *row = &kCaseRows[i];
    if (!asked_on_linux(row) || row->forms == CASE_NOBODY) continue;
    g_paths[g_threaded] = in_dir(paths[g_threaded], row->path);
    g_want[g_threaded] =
        row_answer(row, g_paths[g_threaded], &g_want_err[g_threaded]);
    ++g_threaded;
  }
}

/* Every row from a thread; failures are counted, not printed, so that a
 * thread with a small stack spends it on the calls alone. */
static void *all_rows(void *rounds) {
  long wrong = 0;
  int r, i;
  for (r = 0; r < *(const int *)rounds; ++r)
    for (i = 0; i < g_threaded; ++i) {
      int32_t got;
      errno = kStale;
      got = g_get_size(g_paths[i]);
      wrong += got != g_want[i] || (got == -1 && errno != g_want_err[i]);
    }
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
    started += pthread_create(&threads[i], &attr, all_rows, &rounds) == 0;
  for (i = 0; i < started; ++i) {
    void *result;
    pthread_join(threads[i], &result);
    wrong += (long)result;
  }
  pthread_attr_destroy(&attr);
  return started == count ? wrong : -1;
}

int main(int argc, char **argv) {
  int free_fd;
  size_t small_stack = 12 * 1024; /* the call's 8 KiB, the thread's own */
  if (argc != 2) {
    fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
    return 2;
  }
  if (!(g_get_size = answers_load(argv[1]))) return 2;
  make_fixture();
  threaded_rows();
  free_fd = answers_lowest_free_fd();

  ask_rows();
  check("8 threads at once, wrong answers", on_threads(8, 100, 0), 0);
  if (small_stack < (size_t)PTHREAD_STACK_MIN) small_stack = PTHREAD_STACK_MIN;
  check("every row on a thread of 12 KiB, wrong answers",
        on_threads(1, 1, small_stack), 0);
  check("lowest free descriptor after every call", answers_lowest_free_fd(),
        free_fd);

  remove_tree();
  printf(g_failed ? "FAILED\n" : "all passed\n");
  return g_failed;
}
