/* getsize.h -- size of the file that a path names, in one call.
 *
 *   int32_t GetSize(const char *path);
 *
 * path    NUL-terminated 8-bit string: a path, or a path whose final
 *         component is a pattern with '*' and '?'. Only read, never kept.
 * result  -1  nothing was found (or path is NULL);
 *         -2  the entry is 4 GiB - 2 bytes or larger (4 GiB - 2 itself
 *             reads as -2, and every larger size is given that value);
 *         otherwise the entry's size in bytes, as 32 bits read as signed:
 *         sizes from 2 GiB up come out negative. Read as uint32_t, every
 *         result below 4294967294 is the exact size.
 *         After every -1, GetLastError() (Windows) or errno (Linux)
 *         says why: for NULL, ERROR_INVALID_PARAMETER or EINVAL; else
 *         what the platform's failing call set or, on Linux, where none
 *         failed, ENOENT (a pattern matched nothing), ENAMETOOLONG (a
 *         pattern, or its folder's name, longer than any), EIO (a listing
 *         that makes no sense). EINTR only for a call interrupted three
 *         times in a row (a signal without SA_RESTART each time, a file
 *         system answering EINTR itself): one interrupted once or twice
 *         is made again. After any other result it means nothing.
 *
 * The first entry that the directory search reports is the one measured.
 * On Windows that is FindFirstFileA's first entry, with that function's
 * rules (the ANSI code page, at most MAX_PATH bytes, wildcards in the last
 * component only). On Linux a plain path names one entry (symbolic links
 * are followed; a link to nothing or a loop reports its own size); for a
 * pattern, of the matching names in that directory, "." and ".."
 * excepted, the smallest in byte order wins. One removed before its size
 * is read gives way: a second and last read of the directory, opened
 * again by its name, looks up the
 * matches above it smaller than the best found so far, and the smallest
 * still there wins: a match that stays throughout is always found, in two
 * reads at most (one read and one lookup where nothing changes). There
 * '*' matches any run of characters, '?' exactly one UTF-8 character (or
 * one stray byte), and every other byte itself.
 *
 * No state, no allocation, no output: call it from any thread, at any time.
 */
#ifndef GETSIZE_H
#define GETSIZE_H

#include <stdint.h>

#ifndef GETSIZE_API
#if defined(_WIN32)
#define GETSIZE_API __declspec(dllimport)
#else
#define GETSIZE_API __attribute__((visibility("default")))
#endif
#endif

/* The export is cdecl: the caller removes the argument. Saying so keeps
 * hosts built with another default convention (/Gz) calling it right. */
#if defined(_WIN32) && !defined(_WIN64)
#define GETSIZE_CALL __cdecl
#else
#define GETSIZE_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

GETSIZE_API int32_t GETSIZE_CALL GetSize(const char *path);

#ifdef __cplusplus
}
#endif

#endif /* GETSIZE_H */
