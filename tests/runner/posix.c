/* The runner's platform layer on Linux, through the C library alone (musl
 * as well as glibc): the reference (answers.h) is the platform's own
 * answer, and errno its reason. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "answers.h"
#include "runner.h"

const unsigned platform_maker = CASE_BY_LINUX;
const char platform_resources_name[] = "descriptors";
const char platform_own_name[] = "the reference";
const int platform_reason_after_success = 0;
const int platform_loads = 1;
const int platform_thread_rounds = 100;
const struct runner_group platform_groups[1];
const int platform_group_count = 0;

const struct case_answer *platform_answer(const struct case_row *row) {
  return &row->on_linux;
}

void platform_say(const char *text) { fputs(text, stdout); }

void *platform_load(const char *library) {
  void *module = dlopen(library, RTLD_NOW);
  if (!module) fprintf(stderr, "cannot load %s: %s\n", library, dlerror());
  return module;
}

runner_get_size platform_find(void *module) {
  return (runner_get_size)dlsym(module, "GetSize");
}

int platform_unload(void *module) { return dlclose(module) == 0; }

int platform_is_loaded(const char *library) {
#ifdef __GLIBC__
  void *module = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
  if (module) dlclose(module);
  return module != NULL;
#else
  (void)library; /* musl keeps every library it loaded */
  return -1;
#endif
}

long platform_error(void) { return errno; }
void platform_set_error(long value) { errno = (int)value; }

/* Under TMPDIR, searchable by all: the unprivileged user's rows look in
 * from there. */
int platform_make_root(char *root) {
  const char *tmp = getenv("TMPDIR");
  if (!tmp || !*tmp) tmp = "/tmp";
  if (snprintf(root, RUNNER_PATH_ROOM, "%s/getsize-runner-XXXXXX", tmp) >=
          RUNNER_PATH_ROOM ||
      !mkdtemp(root) || chmod(root, 0755) != 0) {
    perror(root);
    return 0;
  }
  strcat(root, "/");
  return 1;
}

int platform_remove_root(const char *root) { return rmdir(root) == 0; }

/* Modes set outright, so that no umask takes from them. */
int platform_make(const char *path, const struct case_entry *e) {
  int fd, ok = 0;
  switch (e->kind) {
    case CASE_FILE:
      fd = open(path, O_WRONLY | O_CREAT | O_EXCL, 0644);
      ok = fd >= 0 && fchmod(fd, 0644) == 0 &&
           ftruncate(fd, (off_t)e->size) == 0;
      if (fd >= 0) close(fd);
      break;
    case CASE_DIR:
      ok = mkdir(path, 0755) == 0 && chmod(path, 0755) == 0;
      break;
    case CASE_LINK:
      ok = symlink(e->target, path) == 0;
      break;
    case CASE_MODE:
      ok = chmod(path, (mode_t)e->mode) == 0;
      break;
  }
  if (!ok) perror(path);
  return ok;
}

int platform_unmake(const char *path, const struct case_entry *e) {
  switch (e->kind) {
    case CASE_DIR:
      return rmdir(path) == 0;
    case CASE_MODE:
      return chmod(path, 0755) == 0;
    default:
      return unlink(path) == 0;
  }
}

int platform_own_answer(const char *path, int32_t *result, long *error) {
  int err = 0;
  *result = answers_get_size(path, &err);
  *error = *result == -1 ? err : 0;
  return 1;
}

/* In a child, as nobody where this is root: root reaches any folder. */
int platform_ask_as_other_user(runner_get_size get_size, const char *path,
                               const char *root, struct runner_asked *a) {
  int fds[2], status;
  pid_t child;
  fflush(stdout);
  if (pipe(fds) != 0) return 0;
  if ((child = fork()) < 0) {
    close(fds[0]);
    close(fds[1]);
    return 0;
  }
  if (child == 0) {
    close(fds[0]);
    /* Into the fixture first, and the path from there: TMPDIR may be a
     * private folder, and a relative path needs no search of the folders
     * above. */
    if (strncmp(path, root, strlen(root)) != 0 || chdir(root) != 0) _exit(4);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    runner_ask(get_size, path + strlen(root), a);
    _exit(write(fds[1], a, sizeof *a) == sizeof *a ? 0 : 3);
  }
  close(fds[1]);
  waitpid(child, &status, 0);
  status = read(fds[0], a, sizeof *a) == sizeof *a && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
  close(fds[0]);
  return status;
}

/* The lowest free descriptor: it moves when a call leaves one open. */
long platform_resources(void) { return answers_lowest_free_fd(); }

/* The call's 8 KiB and the thread's own; PTHREAD_STACK_MIN where larger. */
size_t platform_small_stack(void) {
  const size_t small = 12 * 1024;
  return small < (size_t)PTHREAD_STACK_MIN ? (size_t)PTHREAD_STACK_MIN : small;
}

struct thread_work {
  void (*work)(long *);
  long *wrong;
};

static void *thread_main(void *arg) {
  const struct thread_work *w = arg;
  w->work(w->wrong);
  return NULL;
}

int platform_run_threads(int count, size_t stack, void (*work)(long *),
                         long *wrong) {
  pthread_t threads[16];
  struct thread_work works[16];
  pthread_attr_t attr;
  int i, started = 0;
  if (count > 16 || pthread_attr_init(&attr) != 0) return 0;
  if (stack && pthread_attr_setstacksize(&attr, stack) != 0) count = 0;
  for (i = 0; i < count; ++i) {
    works[started].work = work;
    works[started].wrong = &wrong[i];
    started += pthread_create(&threads[started], &attr, thread_main,
                              &works[started]) == 0;
  }
  for (i = 0; i < started; ++i) pthread_join(threads[i], NULL);
  pthread_attr_destroy(&attr);
  return started;
}

int main(int argc, char **argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s LIBRARY [PATH...]\n", argv[0]);
    return 2;
  }
  /* Line by line, so that a crash shows the group it came in. */
  setvbuf(stdout, NULL, _IOLBF, 0);
  return runner_main(argv[1], argv + 2, argc - 2);
}
