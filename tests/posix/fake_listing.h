// The one fault-injection layer of the Linux tests and the fuzzer. It
// defines open, getdents64 and fstatat itself, so the search's calls land
// here first. While a listing is armed, every call on an open directory is
// answered from it, names no local file system would keep included, or
// goes on to the real directory with the faults asked for (a read that
// fails, a winner removed just before its lookup, a call interrupted by a
// signal); every lookup is logged
// with its descriptor. Disarmed, each call goes on to the C library.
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
  // How its record is laid out. The kernel's: the name, its NUL and zero
  // padding to 8 bytes. The others are a wrapper's, sound or broken.
  enum Shape {
    kKernel,
    kExact,        // the name and its NUL, no padding: the next unaligned
    kPadded,       // `shape_arg` more zero bytes (up to a whole dirent64)
    kCut,          // `shape_arg` bytes from the name's start
    kBelowHeader,  // a length field of `shape_arg`: below a name's room,
                   // or past the record's bytes
    kPastRead,     // claims `shape_arg` bytes more than it and its read hold
    kCutHeader,    // its first `shape_arg` bytes (less than a header and a
                   // NUL) end its read
  };
  std::string name;  // any bytes but a NUL at its end
  Kind kind;
  uint64_t size;
  int error;
  uint64_t link_size;  // a link's own
  Shape shape;
  size_t shape_arg;
  unsigned char dirty;  // not 0: this byte after the NUL, where there is room
  bool dirty_at_end;    // at the record's end, else right after the NUL
};

// A record as served: its bytes, as the read holds them, and its length
// field, which differs from their count where it is broken.
struct Record {
  std::string bytes;
  size_t reclen;
  bool ends_read;  // the last record of its read
};
Record record_of(const Entry &e);

// What goes wrong on cue, in a served listing and a real directory alike.
struct Faults {
  int fail_read = 0;       // this directory read (1 = the first) fails
  int read_errno = 0;      // with this
  int reopen_errno = 0;    // every open of the directory after the first
  int stat_errno = 0;      // every lookup in the directory fails with this
  int fail_lookup = 0;     // this lookup (1 = the first, as logged) fails
  int lookup_errno = 0;    // with this
  int follow_errno = 0;    // every stat that follows a link fails with this
  int vanish = 0;          // real: that many winners removed just before
                           // their lookup
  bool recreate = false;   // and each back right after it
  void (*before_lookup)() = nullptr;  // real: run just before each lookup
  int interrupted = 0;     // each open of a directory, read and stat is
                           // interrupted (EINTR) that many times first,
  int interrupt_call = 0;  // or only this one of them (1 = the first)
};

struct Listing {
  // Where the answers come from: the real directory (its files, `faults`
  // and `read_limits` aside), `raw` (served as is by the first read after
  // each start over), or else `entries`. Lookups answer from `entries`
  // unless real.
  bool real = false;
  const std::string *raw = nullptr;
  long raw_result = -1;        // what that read says, when not its size
  std::vector<Entry> entries;  // "." and ".." are served before them
  // A directory that changes: after the n-th start over (an open of it
  // after the first), the n-th of these is served and looked up in place
  // of `entries` (the last one stays).
  std::vector<std::vector<Entry>> later;
  std::vector<size_t> read_limits;  // at most that many bytes a read, in
                                    // turn; none: as many as are asked for
  Faults faults;
  // What the search did.
  std::vector<std::string> lookups;  // every name lstat'ed, in order
  std::vector<int> dirs;             // the descriptor of each lookup
  std::vector<int> fd_flags;         // and its descriptor flags
  int reads = 0;
  int calls = 0;  // opens of a directory, reads and stats, retries aside
};

// Serves `listing` to the calls made until disarm().
void arm(Listing *listing);
void disarm();

}  // namespace fake
