// fstatat as one system call, with the error returned rather than left in
// errno: 0 or -errno.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <cerrno>

namespace getsize {

// Through the C library, where interposers can reach it.
inline long libc_stat_call(int dir, const char *path, struct stat *st,
                           int flags) {
  return fstatat(dir, path, st, flags) == 0 ? 0 : -errno;
}

// For a plain path the stat is the whole cost of a call, and one made from
// a function of its own (the C library's wrapper) measured hundreds to
// thousands of cycles slower in the kernel than one made in line, on the
// same kernel instructions. On these processors the C library hands its own
// struct stat to the kernel as it is, so the call can be made here.
#if defined(__linux__) && defined(__x86_64__) && defined(__LP64__)
static_assert(sizeof(struct stat) == 144, "kernel layout of struct stat");
inline long stat_call(int dir, const char *path, struct stat *st, int flags) {
  long result = __NR_newfstatat;
  register long r10 __asm__("r10") = flags;
  __asm__ volatile("syscall"
                   : "+a"(result)
                   : "D"(long{dir}), "S"(path), "d"(st), "r"(r10)
                   : "rcx", "r11", "memory");
  return result;
}
#elif defined(__linux__) && defined(__aarch64__) && defined(__LP64__)
static_assert(sizeof(struct stat) == 128, "kernel layout of struct stat");
inline long stat_call(int dir, const char *path, struct stat *st, int flags) {
  register long x8 __asm__("x8") = __NR_newfstatat;
  register long x0 __asm__("x0") = dir;
  register const char *x1 __asm__("x1") = path;
  register struct stat *x2 __asm__("x2") = st;
  register long x3 __asm__("x3") = flags;
  __asm__ volatile("svc 0"
                   : "+r"(x0)
                   : "r"(x8), "r"(x1), "r"(x2), "r"(x3)
                   : "memory");
  return x0;
}
#else
inline long stat_call(int dir, const char *path, struct stat *st, int flags) {
  return libc_stat_call(dir, path, st, flags);
}
#endif

}  // namespace getsize
