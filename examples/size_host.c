/* size_host: loads the library by file name at run time, the way any host
 * can, and prints the size of each path given.
 *
 *   size_host LIBRARY PATH...
 */
#include <stdio.h>

#include "getsize.h"

typedef int32_t(GETSIZE_CALL *get_size_fn)(const char *);

#ifdef _WIN32
#include <windows.h>
static get_size_fn load_get_size(const char *library) {
  HMODULE module = LoadLibraryA(library);
  return module ? (get_size_fn)(void *)GetProcAddress(module, "GetSize") : NULL;
}
#define last_error() ((unsigned long)GetLastError())
#else
#include <dlfcn.h>
#include <errno.h>
static get_size_fn load_get_size(const char *library) {
  void *handle = dlopen(library, RTLD_NOW);
  return handle ? (get_size_fn)dlsym(handle, "GetSize") : NULL;
}
#define last_error() ((unsigned long)errno)
#endif

static void report(get_size_fn get_size, const char *shown, const char *path) {
  const int32_t size = get_size(path);
  if (size == -1) /* errno or the last error means something after -1 only */
    printf("%s: not found (error %lu)\n", shown, last_error());
  else if (size == -2) /* 4 GiB - 2 exactly, or larger */
    printf("%s: 4 GiB - 2 bytes or more\n", shown);
  else /* 2 GiB and up read as negative: the exact size is unsigned */
    printf("%s: %lu bytes\n", shown, (unsigned long)(uint32_t)size);
}

#ifdef _WIN32
/* The C runtime's char argv is already converted from the wide command
 * line, with best fit and '?' for what the ANSI code page lacks: a '?' is
 * a wildcard to GetSize. So each wide word is converted here, exactly, or
 * refused. */
static int ansi_path(const wchar_t *wide, char *ansi, int room) {
  BOOL used_default = FALSE;
  if (GetACP() == CP_UTF8) /* which takes no flags, nor used_default */
    return WideCharToMultiByte(CP_UTF8, 0, wide, -1, ansi, room, NULL, NULL);
  return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, ansi, room,
                             NULL, &used_default) &&
         !used_default;
}

int wmain(int argc, wchar_t **argv) {
  char library[MAX_PATH], path[MAX_PATH], shown[4 * MAX_PATH];
  get_size_fn get_size = NULL;
  if (argc < 3) {
    fprintf(stderr, "usage: size_host LIBRARY PATH...\n");
    return 2;
  }
  if (ansi_path(argv[1], library, sizeof library))
    get_size = load_get_size(library);
  if (!get_size) {
    fprintf(stderr, "size_host: cannot load GetSize\n");
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    /* Shown in UTF-8, whatever the code page. */
    if (!WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, shown, sizeof shown, NULL,
                             NULL))
      shown[0] = '\0';
    if (ansi_path(argv[i], path, sizeof path))
      report(get_size, shown, path);
    else
      printf("%s: not in the ANSI code page\n", shown);
  }
  return 0;
}
#else
int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s LIBRARY PATH...\n", argv[0]);
    return 2;
  }
  get_size_fn get_size = load_get_size(argv[1]);
  if (!get_size) {
    fprintf(stderr, "%s: cannot load GetSize from %s\n", argv[0], argv[1]);
    return 1;
  }
  /* The file system's own bytes, as the command line gave them. */
  for (int i = 2; i < argc; ++i) report(get_size, argv[i], argv[i]);
  return 0;
}
#endif
