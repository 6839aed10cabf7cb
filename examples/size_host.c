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
#else
#include <dlfcn.h>
static get_size_fn load_get_size(const char *library) {
  void *handle = dlopen(library, RTLD_NOW);
  return handle ? (get_size_fn)dlsym(handle, "GetSize") : NULL;
}
#endif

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
  for (int i = 2; i < argc; ++i) {
    const int32_t size = get_size(argv[i]);
    if (size == -1)
      printf("%s: not found\n", argv[i]);
    else if (size == -2) /* 4 GiB - 2 exactly, or larger */
      printf("%s: 4 GiB - 2 bytes or more\n", argv[i]);
    else /* 2 GiB and up read as negative: the exact size is unsigned */
      printf("%s: %lu bytes\n", argv[i], (unsigned long)(uint32_t)size);
  }
  return 0;
}
