// The two calls of the search whose glibc symbols are newer than the
// library's baseline, glibc 2.17: fstatat (a symbol of glibc 2.33 on) and
// getdents64 (2.30 on). Everything else the search calls is older.
//
// Where the running glibc has them, the calls go to them, as every other
// call goes through the C library, so that tools wrapping it (fakechroot,
// interposers) get them. The references are weak, and the build takes
// their versions off after the link (cmake/unversion-weak-refs.py: no
// linker does it), so that the library needs neither GLIBC_2.33 nor 2.30:
// a version it needed, even marked weak, would make an older glibc's
// loader warn at the start of every program linked to it. A newer glibc
// binds each to its default version, the only one either has; an older
// one leaves both null, silently. Then each call takes what that glibc
// offers instead: __fxstatat, the function behind its fstatat (glibc 2.33
// and later keep it for old programs), and the getdents64 system call
// through syscall().
//
// A bound reference alone does not say the C library has the function: a
// preloaded wrapper that defines it binds it under any glibc, and one
// written for a newer glibc forwards to a next definition that is not
// there. So each call also asks the C library its version, a few
// instructions on the way to a system call: no state, no load hook.
//
// Only the shipped library, built for the baseline (GETSIZE_GLIBC_BASELINE,
// set by its build), takes this way. Built into a program against the
// C library it runs with (the Go module, the Rust crate), or against musl,
// or for a processor the table below lacks, the search calls the
// functions plainly: a static program's C library has no versioned
// __fxstatat to bind.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

// Each glibc form's processor: __fxstatat at its oldest version, its
// ABI's stat layout number, _STAT_VER, which glibc's own headers no longer
// give, and the fstatat that the search's struct stat is for: on 32-bit
// processors, whose files of 2 GiB and more need 64-bit offsets
// (_FILE_OFFSET_BITS=64), the ...64 pair.
#if defined(__x86_64__)  // linux
#define GETSIZE_FXSTATAT "__fxstatat@GLIBC_2.4"
#define GETSIZE_STAT_VER 1  // _STAT_VER_LINUX
#elif defined(__aarch64__)  // linux-arm64
#define GETSIZE_FXSTATAT "__fxstatat@GLIBC_2.17"
#define GETSIZE_STAT_VER 0                   // _STAT_VER_KERNEL
#elif defined(__i386__) || defined(__arm__)  // linux-i686, linux-armhf
#define GETSIZE_FXSTATAT "__fxstatat64@GLIBC_2.4"
#define GETSIZE_STAT_VER 3  // _STAT_VER_LINUX
#define GETSIZE_FSTATAT "fstatat64"
#elif defined(__powerpc64__) && \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__  // linux-ppc64le
#define GETSIZE_FXSTATAT "__fxstatat@GLIBC_2.17"
#define GETSIZE_STAT_VER 1  // _STAT_VER_LINUX
#elif defined(__s390x__)    // linux-s390x
#define GETSIZE_FXSTATAT "__fxstatat@GLIBC_2.4"
#define GETSIZE_STAT_VER 1                    // _STAT_VER_LINUX
#elif defined(__riscv) && __riscv_xlen == 64  // linux-riscv64
#define GETSIZE_FXSTATAT "__fxstatat@GLIBC_2.27"
#define GETSIZE_STAT_VER 0  // _STAT_VER_KERNEL
#endif
#ifndef GETSIZE_FSTATAT
#define GETSIZE_FSTATAT "fstatat"
#endif

#if defined(GETSIZE_GLIBC_BASELINE) && defined(__GLIBC__) && \
    defined(GETSIZE_FXSTATAT)
#include <gnu/libc-version.h>
#include <stdint.h>

// A weak reference that a plain call of the same name elsewhere in the
// unit makes strong again: then the library needs glibc 2.33 once more,
// and its checks say so.
static int getsize_weak_fstatat(int, const char *, struct stat *, int)
    __attribute__((weakref(GETSIZE_FSTATAT)));
static ssize_t getsize_weak_getdents64(int, void *, size_t)
    __attribute__((weakref("getdents64")));

extern "C" int getsize_fxstatat(int, int, const char *, struct stat *, int);
__asm__(".symver getsize_fxstatat, " GETSIZE_FXSTATAT);
constexpr int kStatVer = GETSIZE_STAT_VER;

namespace getsize {

// The running glibc is at least VERSION ("2.33"). Every glibc's version
// string holds four bytes or more ("2.0" and its NUL), and from 2.10 to
// 9.x its first four order it as one big-endian number does: a handful of
// instructions.
[[gnu::always_inline]] inline bool glibc_since(const char (&version)[5]) {
  const auto first4 = [](const char *text) {
    const auto byte = [text](int i) { return uint32_t(uint8_t(text[i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
  };
  return first4(gnu_get_libc_version()) >= first4(version);
}

[[gnu::always_inline]] inline int stat_at(int dir, const char *name,
                                          struct stat *st, int flags) {
  if (getsize_weak_fstatat && glibc_since("2.33"))
    return getsize_weak_fstatat(dir, name, st, flags);
  return getsize_fxstatat(kStatVer, dir, name, st, flags);
}

[[gnu::always_inline]] inline ssize_t read_dir(int dir, void *buf,
                                               size_t size) {
  if (getsize_weak_getdents64 && glibc_since("2.30"))
    return getsize_weak_getdents64(dir, buf, size);
  return syscall(SYS_getdents64, dir, buf, size);
}

}  // namespace getsize

#else

namespace getsize {

[[gnu::always_inline]] inline int stat_at(int dir, const char *name,
                                          struct stat *st, int flags) {
  return fstatat(dir, name, st, flags);
}

// glibc takes any pointer here, musl a struct dirent (its dirent64).
// glibc before 2.30 has no function: its system call stands in.
[[gnu::always_inline]] inline ssize_t read_dir(int dir, void *buf,
                                               size_t size) {
#if defined(__GLIBC__) && __GLIBC__ * 100 + __GLIBC_MINOR__ < 230
  return syscall(SYS_getdents64, dir, buf, size);
#else
  return getdents64(dir, static_cast<dirent64 *>(buf), size);
#endif
}

}  // namespace getsize

#endif
