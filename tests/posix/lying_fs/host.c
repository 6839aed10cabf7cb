/* Asks the library about the lying file system's tree (tree.h) and checks
 * each answer, and errno after -1, against asks.h. Each question
 * runs in a child of its own, so that one that crashes the library shows
 * as that row's failure and the others are still asked. C and the C
 * library only, so that it runs against musl as well as glibc.
 *   lying_fs_host LIBRARY STATE    the mount is STATE/mnt; exit code 0
 *                                  when all pass, 77 when the fixture
 *                                  found no FUSE (STATE/skip says why) */
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "answers.h"
#include "asks.h"

typedef answers_get_size_fn get_size_fn;

/* What the C library's own read of the folder meets: 0, or its errno. */
static int listing_error(const char *mnt, const char *path) {
  char dir[PATH_MAX];
  DIR *d;
  int err = 0;
  if (snprintf(dir, sizeof dir, "%s/%.*s", mnt, (int)strcspn(path, "/"),
               path) >= (int)sizeof dir)
    return ENAMETOOLONG;
  d = opendir(dir);
  if (!d) return errno;
  errno = 0;
  while (readdir(d)) {
  }
  err = errno;
  closedir(d);
  return err;
}

static int open_descriptors(void) {
  DIR *d = opendir("/proc/self/fd");
  int n = 0;
  if (!d) return -1;
  while (readdir(d)) ++n;
  closedir(d);
  return n;
}

struct call {
  get_size_fn get_size;
  const char *path;
};

static void *call_then_test_cancel(void *arg) {
  const struct call *c = arg;
  c->get_size(c->path);
  pthread_testcancel(); /* the caller's next cancellation point */
  return NULL;
}

/* A call on a thread that is cancelled once the folder is open (the slow
 * folder's first read takes a second): the descriptors it left open, or
 * -1 if the thread was not cancelled, -2 if the folder was never open. */
static int32_t cancelled_call(get_size_fn get_size, const char *path) {
  struct call c = {get_size, path};
  const struct timespec ms = {0, 1000000};
  const int before = open_descriptors();
  const int next_fd = open("/dev/null", O_RDONLY); /* the one open takes */
  char link[64], target[PATH_MAX];
  const char *slash;
  pthread_t thread;
  void *result;
  ssize_t n;
  int waited;
  close(next_fd);
  snprintf(link, sizeof link, "/proc/self/fd/%d", next_fd);
  if (pthread_create(&thread, NULL, call_then_test_cancel, &c) != 0) return -3;
  for (waited = 0; waited < 10000; ++waited) { /* ten seconds at most */
    n = readlink(link, target, sizeof target - 1);
    if (n > 0) {
      target[n] = '\0';
      slash = strrchr(target, '/');
      if (slash && strcmp(slash, "/slow") == 0) break;
    }
    nanosleep(&ms, NULL);
  }
  pthread_cancel(thread);
  pthread_join(thread, &result);
  if (waited == 10000) return -2;
  if (result != PTHREAD_CANCELED) return -1;
  return open_descriptors() - before;
}

/* The call in a child: its answer and errno, or how it died. */
static int ask(get_size_fn get_size, const char *path, enum expect how,
               int32_t *got, int *err) {
  int fds[2], status;
  int32_t answer[2];
  pid_t child;
  fflush(stdout); /* a child's runtime may flush what it inherits */
  if (pipe(fds) != 0 || (child = fork()) < 0) return -1;
  if (child == 0) {
    close(fds[0]);
    errno = kStale;
    answer[0] =
        how == CANCELLED ? cancelled_call(get_size, path) : get_size(path);
    answer[1] = errno;
    _exit(write(fds[1], answer, sizeof answer) == sizeof answer ? 0 : 3);
  }
  close(fds[1]);
  waitpid(child, &status, 0);
  if (read(fds[0], answer, sizeof answer) != sizeof answer) answer[0] = 0;
  close(fds[0]);
  *got = answer[0];
  *err = answer[1];
  return status;
}

static int skipped(const char *state) {
  char path[PATH_MAX], reason[256] = "";
  FILE *f;
  snprintf(path, sizeof path, "%s/skip", state);
  if (!(f = fopen(path, "r"))) return 0;
  if (!fgets(reason, sizeof reason, f)) reason[0] = '\0';
  fclose(f);
  printf("%s", reason);
  return 1;
}

int main(int argc, char **argv) {
  static char path[PATH_MAX + 1100];
  char mnt[PATH_MAX];
  get_size_fn get_size;
  int failed = 0, i;
  if (argc != 3) {
    fprintf(stderr, "usage: %s LIBRARY STATE\n", argv[0]);
    return 2;
  }
  if (skipped(argv[2])) return 77;
  snprintf(mnt, sizeof mnt, "%s/mnt", argv[2]);
  if (!(get_size = answers_load(argv[1]))) return 2;
  for (i = 0; i < kAskCount; ++i) {
    const int n = snprintf(path, sizeof path, "%s/%s", mnt, kAsks[i].path);
    int32_t want = kAsks[i].want, got;
    int want_err = kAsks[i].err, err, status, ok;
    memset(path + n, LONG_NAME_BYTE, kAsks[i].long_name);
    path[n + kAsks[i].long_name] = '\0';
    if (kAsks[i].how == AS_LISTED &&
        (want_err = listing_error(mnt, kAsks[i].path)) != 0)
      want = -1;
    status = ask(get_size, path, kAsks[i].how, &got, &err);
    printf("%s%s", kAsks[i].path, kAsks[i].long_name ? "<long name>" : "");
    if (status != 0) {
      if (status < 0)
        printf(": FAIL, cannot start a child: %s\n", strerror(errno));
      else if (WIFSIGNALED(status))
        printf(": FAIL, killed by signal %d (%s)\n", WTERMSIG(status),
               strsignal(WTERMSIG(status)));
      else
        printf(": FAIL, the call's process exited with %d\n",
               WEXITSTATUS(status));
      failed = 1;
      continue;
    }
    ok = (got == want && (want != -1 || err == want_err)) ||
         (kAsks[i].how == EITHER && got == kAsks[i].or_else);
    printf(": %s %d", ok ? "ok" : "FAIL", got);
    if (got == -1)
      printf(" (errno %s)", err == kStale ? "stale" : strerror(err));
    if (!ok) {
      printf(", expected %d", want);
      if (kAsks[i].how == EITHER) printf(" or %d", kAsks[i].or_else);
      if (want == -1)
        printf(" (errno %s)",
               want_err == kStale ? "stale" : strerror(want_err));
    }
    printf("\n");
    failed |= !ok;
  }
  printf(failed ? "FAILED\n" : "all passed\n");
  return failed;
}
