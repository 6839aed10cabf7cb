// The seam between GetSize and each platform's directory search
// (posix/find_entry.cpp, windows/find_entry.cpp): the size of the first
// entry a path names, or why not.
#pragma once

#include <stdint.h>

namespace getsize {

// Whether `path` (NULL included) names an entry. If it does, `*size` is the
// size in bytes of the first one the platform's search reports; if not, the
// platform's own error says why: errno, or the thread's last error.
bool find_entry(const char *path, uint64_t *size);

}  // namespace getsize
