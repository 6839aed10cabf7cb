// A directory listing that this program serves in place of the file
// system's. It defines getdents64, lseek and fstatat itself, so the
// search's calls land here first; while a listing is armed, every call on
// an open directory is answered from it, names no local file system would
// keep included. Disarmed, each call goes on to the C library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fake {

struct Entry {
  enum Kind {
    kFile,
    kDirectory,
    kLink,        // to a file of `size` bytes
    kBrokenLink,  // whose target's stat fails with `error`
    kNoLookup,    // listed, but its own lstat fails with `error`
  };
  std::string name;  // any bytes but '/' and a NUL at its end
  Kind kind;
  uint64_t size;
  int error;
  uint64_t link_size;  // a link's own
};

struct Listing {
  std::vector<Entry> entries;       // "." and ".." are served before them
  std::vector<size_t> read_limits;  // at most that many bytes a read, in
                                    // turn; none: as many as are asked for
  // What the search did.
  std::vector<std::string> lookups;  // every name lstat'ed, in order
  int reads = 0;
};

// Serves `listing` to the calls made until disarm().
void arm(Listing *listing);
void disarm();

}  // namespace fake
