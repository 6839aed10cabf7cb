/* An interposer as one is written for glibc 2.33 and later: it defines
 * fstatat and getdents64 and forwards each to the next definition of its
 * own name, which an older glibc does not have (fstatat before 2.33,
 * getdents64 before 2.30): called there, it would jump to null. Each
 * function it was called as is written, once, to the file that
 * NEXT_WRAPPER_LOG names. Built with CLAIMED_VERSION, it also says that
 * the C library is of that version, as an older glibc's would.
 *   cc -shared -fPIC [-DCLAIMED_VERSION='"2.29"'] next_wrapper.c -ldl */
#define _GNU_SOURCE
/* The names the library calls: the 64-bit-offset pair on a 32-bit
 * processor, the plain ones elsewhere, whatever the build asks for. */
#undef _FILE_OFFSET_BITS
#if __SIZEOF_POINTER__ == 4
#define _FILE_OFFSET_BITS 64
#endif
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static void mark(const char *name, int *done) {
  const char *log = getenv("NEXT_WRAPPER_LOG");
  if (*done || !log) return;
  *done = 1;
  int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (write(fd, name, strlen(name)) < 0 || write(fd, "\n", 1) < 0) abort();
  close(fd);
}

typedef int stat_fn(int, const char *, struct stat *, int);

/* With 64-bit offsets on a 32-bit processor, glibc's headers name the
 * function below fstatat64, and so its next is that one. */
#if defined(__USE_FILE_OFFSET64) && __SIZEOF_POINTER__ == 4
#define NEXT_FSTATAT "fstatat64"
#else
#define NEXT_FSTATAT "fstatat"
#endif
typedef ssize_t read_fn(int, void *, size_t);

int fstatat(int dir, const char *name, struct stat *st, int flags) {
  static int done;
  mark("fstatat", &done);
  stat_fn *next = (stat_fn *)dlsym(RTLD_NEXT, NEXT_FSTATAT);
  return next(dir, name, st, flags);
}

ssize_t getdents64(int dir, void *buf, size_t size) {
  static int done;
  mark("getdents64", &done);
  read_fn *next = (read_fn *)dlsym(RTLD_NEXT, "getdents64");
  return next(dir, buf, size);
}

#ifdef CLAIMED_VERSION
const char *gnu_get_libc_version(void) { return CLAIMED_VERSION; }
#endif
