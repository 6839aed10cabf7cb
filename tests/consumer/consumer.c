/* A host built against an installed getsize: prints its own file's size. */
#include <getsize.h>
#include <stdio.h>

int main(int argc, char **argv) {
  const int32_t size = GetSize(argc > 1 ? argv[1] : argv[0]);
  printf("%ld\n", (long)size);
  return size >= 0 ? 0 : 1;
}
