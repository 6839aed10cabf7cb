/* link_host: linked against the import library (Windows) or the shared
 * object (Linux), so the loader resolves GetSize before main runs.
 *
 *   link_host PATH...
 */
#include <getsize.h>
#include <stdio.h>

int main(int argc, char **argv) {
  for (int i = 1; i < argc; i++) {
    int32_t size = GetSize(argv[i]);
    if (size == -1)
      printf("%s: not found\n", argv[i]);
    else if (size == -2)
      printf("%s: 4 GiB - 2 bytes or more\n", argv[i]);
    else
      printf("%s: %u bytes\n", argv[i], (unsigned)size);
  }
  return 0;
}
