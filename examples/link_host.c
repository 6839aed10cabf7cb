/* link_host: linked against the import library (Windows) or the shared
 * object (Linux), so the loader resolves GetSize before main runs.
 *
 *   link_host PATH...
 */
#include <stdio.h>

#include "getsize.h"

int main(int argc, char **argv) {
  for (int i = 1; i < argc; ++i)
    printf("%s: %ld\n", argv[i], (long)GetSize(argv[i]));
  return 0;
}
