// clang clears large locals with a call to memset, which no C runtime here
// supplies. Not turned back into a call to itself.
#include <stddef.h>

__attribute__((no_builtin("memset"))) void *memset(void *dest, int value,
                                                   size_t count) {
  unsigned char *p = dest;
  while (count--) *p++ = (unsigned char)value;
  return dest;
}
