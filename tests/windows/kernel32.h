/* The KERNEL32 functions, types and constants that the case runner uses,
 * declared here: MinGW-w64's SDK headers build with GCC-style compilers
 * only, and the runner is also built the way MSVC builds (clang-cl).
 * Only what the runner calls, in the platform's documented ABI. */
#ifndef GETSIZE_TESTS_KERNEL32_H
#define GETSIZE_TESTS_KERNEL32_H

#include <stddef.h>
#include <stdint.h>

#if defined(_M_IX86) || defined(__i386__)
/* On 32-bit x86 the callee pops the arguments, and the linker name carries their byte count, so a
   prototype without this would neither link nor balance the stack. Elsewhere one convention serves
   all. */
#define WINAPI __stdcall
#else
#define WINAPI
#endif

typedef int BOOL;
typedef unsigned long DWORD; /* 32 bits on every Windows */
typedef void *HANDLE;
typedef void *HMODULE;
typedef void(WINAPI *FARPROC)(void);
typedef DWORD(WINAPI *THREAD_START)(void *);

/* Two 32-bit halves keep the alignment at 4; one 64-bit field would put padding after
   dwFileAttributes below. */
typedef struct {
  DWORD dwLowDateTime, dwHighDateTime;
} FILETIME;

/* FindFirstFileA fills this in, so order and sizes must match the system's: 4 + 24 + 8 + 8 + 260 +
   14 = 318 bytes, padded to 320. */
typedef struct {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime, ftLastAccessTime, ftLastWriteTime;
  DWORD nFileSizeHigh, nFileSizeLow;
  DWORD dwReserved0, dwReserved1;
  char cFileName[260];
  char cAlternateFileName[14];
} WIN32_FIND_DATAA;

#define MAX_PATH 260
/* Widened to pointer size before the cast, so every bit is set on 64-bit too. CreateFileA and
   FindFirstFileA fail with this, CreateThread with NULL. */
#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)
#define STD_OUTPUT_HANDLE ((DWORD)-11)
#define GENERIC_WRITE 0x40000000ul
#define CREATE_ALWAYS 2
#define FILE_ATTRIBUTE_NORMAL 0x80
#define FILE_BEGIN 0
#define FSCTL_SET_SPARSE 0x900C4ul
#define INFINITE 0xFFFFFFFFul
#define ERROR_ALREADY_EXISTS 183
#define STACK_SIZE_PARAM_IS_A_RESERVATION 0x10000ul
/* Puts an ordinal where GetProcAddress expects a name: 1 becomes the address 1, recognised by its
   zero high bits and not read as a string. */
#define MAKEINTRESOURCEA(i) ((const char *)(uintptr_t)(unsigned short)(i))

BOOL WINAPI CloseHandle(HANDLE);
BOOL WINAPI CreateDirectoryA(const char *, void *);
HANDLE WINAPI CreateFileA(const char *, DWORD, DWORD, void *, DWORD, DWORD,
                          HANDLE);
HANDLE WINAPI CreateThread(void *, size_t, THREAD_START, void *, DWORD,
                           DWORD *);
BOOL WINAPI DeleteFileA(const char *);
BOOL WINAPI DeviceIoControl(HANDLE, DWORD, void *, DWORD, void *, DWORD,
                            DWORD *, void *);
void WINAPI ExitProcess(unsigned);
BOOL WINAPI FindClose(HANDLE);
HANDLE WINAPI FindFirstFileA(const char *, WIN32_FIND_DATAA *);
BOOL WINAPI FreeLibrary(HMODULE);
char *WINAPI GetCommandLineA(void);
DWORD WINAPI GetCurrentProcessId(void);
BOOL WINAPI GetHandleInformation(HANDLE, DWORD *);
DWORD WINAPI GetLastError(void);
HMODULE WINAPI GetModuleHandleA(const char *);
FARPROC WINAPI GetProcAddress(HMODULE, const char *);
HANDLE WINAPI GetStdHandle(DWORD);
DWORD WINAPI GetTempPathA(DWORD, char *);
HMODULE WINAPI LoadLibraryA(const char *);
BOOL WINAPI RemoveDirectoryA(const char *);
BOOL WINAPI SetCurrentDirectoryA(const char *);
BOOL WINAPI SetEndOfFile(HANDLE);
/* The SDK passes the distance as a LARGE_INTEGER by value; int64_t fills the same 8 bytes. */
BOOL WINAPI SetFilePointerEx(HANDLE, int64_t, int64_t *, DWORD);
void WINAPI SetLastError(DWORD);
DWORD WINAPI WaitForSingleObject(HANDLE, DWORD);
BOOL WINAPI WriteFile(HANDLE, const void *, DWORD, DWORD *, void *);

#endif
