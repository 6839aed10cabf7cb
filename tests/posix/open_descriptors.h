/* The descriptors this process holds, counted as /proc/self/fd lists them
 * (".", ".." and the listing's own descriptor included, the same in every
 * count): the one count of the C++ hosts and the lying file system's C
 * host. -1 when the folder cannot be read. C, for the C hosts. */
#ifndef GETSIZE_TESTS_OPEN_DESCRIPTORS_H
#define GETSIZE_TESTS_OPEN_DESCRIPTORS_H

#include <dirent.h>

static inline int open_descriptors(void) {
  DIR *fds = opendir("/proc/self/fd");
  int count = 0;
  if (!fds) return -1;
  while (readdir(fds)) ++count;
  closedir(fds);
  return count;
}

#endif
