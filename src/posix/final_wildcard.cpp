// The C library's own scans: measured against a block scan of the
// project's own and one backward pass after strlen, these cost least or
// tie, and read nothing outside the string.
#include "final_wildcard.h"

#include <string.h>

namespace getsize {

bool has_final_wildcard(const char *path) {
  const char *slash = strrchr(path, '/');
  return strpbrk(slash ? slash + 1 : path, "*?") != nullptr;
}

}  // namespace getsize
