// GetSize: the size of the first entry that the directory search finds, as
// a 32-bit result. The size rule lives here alone; find_entry.h is the
// search, written once per platform.
#include "find_entry.h"
#include "getsize.h"

namespace {

constexpr int32_t kNotFound = -1;
// 0xFFFFFFFF would read as kNotFound, so it and every larger size share
// the next value down.
constexpr int32_t kTooLarge = -2;

}  // namespace

extern "C" int32_t GETSIZE_CALL GetSize(const char *path) {
  uint64_t size;
  if (!getsize::find_entry(path, &size)) return kNotFound;
  if (size >= 0xFFFFFFFFu) return kTooLarge;
  return static_cast<int32_t>(static_cast<uint32_t>(size));
}
