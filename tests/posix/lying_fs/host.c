/* Asks the library about the lying file system's tree (tree.h) and checks
 * each answer, and errno after -1, against the table below. Each question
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
#include "tree.h"

typedef answers_get_size_fn get_size_fn;

/* errno before each call: no call of the library's sets it, so finding it
 * afterwards means errno was left as it was. */
enum { kUntouched = 4242 };

enum expect {
  EXACT,     /* `want`, and after -1 errno `err` */
  EITHER,    /* `want` or `or_else` */
  AS_LISTED, /* `want` where the kernel lists the folder, else -1 with the
              * errno of the C library's own read of it */
  CANCELLED, /* the call's thread cancelled while the folder is open: it
              * ends at its next cancellation point, and `want` (0)
              * descriptors more than before are open */
};

static const struct {
  const char *path;   /* under the mount */
  unsigned long_name; /* a last component of that many LONG_NAME_BYTEs */
  enum expect how;
  int32_t want;
  int err;
  int32_t or_else;
} kAsks[] = {
    /* Names no local file system holds are never candidates; the others
     * still are. */
    {"long255/*", 0, EXACT, 255, 0},
    {"long255/", 255, EXACT, 255, 0},
    {"long256/*", 0, EXACT, 5, 0},
    {"long256/", 256, EXACT, 256, 0}, /* FUSE looks up names past 255 */
    {"long300/*", 0, EXACT, 5, 0},
    {"long1024/*", 0, EXACT, 5, 0},
    /* Kernels before 6.14 or so refuse a FUSE name over 1024 bytes. */
    {"long1025/*", 0, AS_LISTED, 5, 0},
    {"long_only/*", 0, EXACT, -1, kUntouched},
    {"nul/*z", 0, EXACT, 222, 0}, /* not b, listed as "b\0zzzzzz" too */
    /* -2 from 4 GiB - 2 up; the kernel refuses a size past INT64_MAX. */
    {"sizes/4g-3", 0, EXACT, -3, 0},
    {"sizes/4g-2", 0, EXACT, -2, 0},
    {"sizes/4g-1", 0, EXACT, -2, 0},
    {"sizes/4g", 0, EXACT, -2, 0},
    {"sizes/8e-1", 0, EXACT, -2, 0},
    {"sizes/8e", 0, EXACT, -1, EIO},
    {"sizes/4g-*", 0, EXACT, -2, 0},
    {"sizes/8e*", 0, EXACT, -1, EIO},
    /* Listed, but not found: the next match, or that lookup's error. */
    {"gone/*", 0, EXACT, 5, 0},
    {"gone/a.gone", 0, EXACT, -1, ENOENT},
    {"gone_only/*", 0, EXACT, -1, ENOENT},
    {"failing/*", 0, EXACT, -1, EIO},
    {"failing/a.eio", 0, EXACT, -1, EIO},
    /* Every winner gone before its lookup: a new one each read, larger
     * (the search gives up) or smaller (it is passed over for z.dat). */
    {"churn_up/*", 0, EXACT, -1, ENOENT},
    {"churn_down/*", 0, EXACT, 7, 0},
    /* f0, or f1 from a read that left f0 out */
    {"rotating/*", 0, EITHER, 10, 0, 11},
    {"rotating/f?", 0, EITHER, 10, 0, 11},
    {"rotating/f2", 0, EXACT, 12, 0},
    /* However many smaller listed names are never found. */
    {"phantoms/*", 0, EXACT, 5, 0},
    {"phantoms/b*", 0, EXACT, 5, 0},
    /* A link whose target is there but out of reach fails the search. */
    {"links/to_eio", 0, EXACT, -1, EIO},
    {"links/to_ei?", 0, EXACT, -1, EIO},
    {"slow/*", 0, CANCELLED, 0, 0},
};
enum { kAskCount = sizeof kAsks / sizeof kAsks[0] };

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
    errno = kUntouched;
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
      printf(" (errno %s)", err == kUntouched ? "untouched" : strerror(err));
    if (!ok) {
      printf(", expected %d", want);
      if (kAsks[i].how == EITHER) printf(" or %d", kAsks[i].or_else);
      if (want == -1)
        printf(" (errno %s)",
               want_err == kUntouched ? "untouched" : strerror(want_err));
    }
    printf("\n");
    failed |= !ok;
  }
  printf(failed ? "FAILED\n" : "all passed\n");
  return failed;
}
