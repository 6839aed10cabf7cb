/* What the C hosts and the fuzzers hold each answer of the Linux library
 * against, worked out the slow way from the C library's own calls. C, so
 * that the hosts that need nothing but the C library include it too. */
#ifndef GETSIZE_TESTS_ANSWERS_H
#define GETSIZE_TESTS_ANSWERS_H

#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

typedef int32_t (*answers_get_size_fn)(const char *);

/* The library's GetSize, or NULL, said on stderr. */
static inline answers_get_size_fn answers_load(const char *file) {
  void *library = dlopen(file, RTLD_NOW);
  answers_get_size_fn get_size =
      library ? (answers_get_size_fn)dlsym(library, "GetSize") : NULL;
  if (!get_size)
    fprintf(stderr, "cannot load GetSize from %s: %s\n", file, dlerror());
  return get_size;
}

/* The size rule: -2 from 4 GiB - 2 up. */
static inline int32_t answers_size_result(unsigned long long size) {
  return size >= 0xFFFFFFFEull ? -2 : (int32_t)(uint32_t)size;
}

/* A plain path's answer: lstat, then stat through a link; a link that
 * leads nowhere has its own size. After -1, `gone` (when not NULL) says
 * whether nothing was there. */
static inline int32_t answers_plain(const char *path, int *gone) {
  struct stat st, target;
  if (lstat(path, &st) != 0) {
    if (gone) *gone = errno == ENOENT;
    return -1;
  }
  if (S_ISLNK(st.st_mode) && stat(path, &target) == 0) st = target;
  return answers_size_result((unsigned long long)st.st_size);
}

/* A pattern's answer: the smallest name readdir lists in `dir`, "." and
 * ".." aside, that `match` takes (not 0), and that is still there; each
 * vanished one gives way to the next. */
static inline int32_t answers_pattern(const char *dir, const char *pattern,
                                      int (*match)(const char *pattern,
                                                   const char *name)) {
  char last[NAME_MAX + 1] = "", best[NAME_MAX + 1],
                       path[PATH_MAX + NAME_MAX + 2];
  int tried = 0;
  DIR *d = opendir(dir);
  if (!d) return -1;
  for (;;) {
    struct dirent *e;
    int gone = 0, found = 0;
    int32_t result;
    rewinddir(d);
    while ((e = readdir(d)) != NULL) {
      if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) continue;
      if (!match(pattern, e->d_name)) continue;
      if (tried && strcmp(e->d_name, last) <= 0) continue;
      if (found && strcmp(e->d_name, best) >= 0) continue;
      snprintf(best, sizeof best, "%s", e->d_name);
      found = 1;
    }
    if (!found) break;
    snprintf(path, sizeof path, "%s/%s", dir, best);
    result = answers_plain(path, &gone);
    if (!gone) {
      closedir(d);
      return result;
    }
    memcpy(last, best, sizeof last);
    tried = 1;
  }
  closedir(d);
  return -1;
}

/* The lowest free descriptor: it moves when a call leaves one open. */
static inline int answers_lowest_free_fd(void) {
  int fd = open("/dev/null", O_RDONLY);
  close(fd);
  return fd;
}

#endif
