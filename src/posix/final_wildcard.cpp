// On a plain path this scan is the only work besides the one stat, so it
// reads the path a 16-byte block at a time: forward to the terminator, then
// back to the last '/' or wildcard, which in most paths is in the same block.
//
// Blocks are aligned, and an aligned block never crosses a page, so reading
// the bytes around the string that share its first and last blocks cannot
// fault. Those bytes are masked off before any decision; they are outside
// the string, though, so the sanitizers are told not to check these loads.
#include "final_wildcard.h"

#include <stdint.h>

#if defined(__SSE2__) && !defined(GETSIZE_PORTABLE_SCAN)
#include <emmintrin.h>
#elif defined(__ARM_NEON) && !defined(GETSIZE_PORTABLE_SCAN)
#include <arm_neon.h>
#endif

// On everything that reads a block, and everything that inlines it.
#define WHOLE_BLOCKS __attribute__((no_sanitize("address", "thread")))

namespace {

constexpr uintptr_t kBlockSize = 16;

// A block's bytes compared with one character: a mask with kBits bits per
// byte, the first byte lowest.
#if defined(__SSE2__) && !defined(GETSIZE_PORTABLE_SCAN)
struct Block {
  static constexpr int kBits = 1;
  WHOLE_BLOCKS explicit Block(const char *at)
      : bytes(_mm_load_si128(reinterpret_cast<const __m128i *>(at))) {}
  WHOLE_BLOCKS uint64_t equal(char c) const {
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
  }
  __m128i bytes;
};
#elif defined(__ARM_NEON) && !defined(GETSIZE_PORTABLE_SCAN)
// NEON has no byte mask; a narrowing shift of the comparison leaves four
// bits per byte, which serves as well.
struct Block {
  static constexpr int kBits = 4;
  WHOLE_BLOCKS explicit Block(const char *at)
      : bytes(vld1q_u8(reinterpret_cast<const uint8_t *>(at))) {}
  WHOLE_BLOCKS uint64_t equal(char c) const {
    const uint8x16_t same = vceqq_u8(bytes, vdupq_n_u8(uint8_t(c)));
    return vget_lane_u64(
        vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(same), 4)), 0);
  }
  uint8x16_t bytes;
};
#else
// Any other processor, and the tests of this fallback.
struct Block {
  static constexpr int kBits = 1;
  WHOLE_BLOCKS explicit Block(const char *at) : bytes(at) {}
  WHOLE_BLOCKS uint64_t equal(char c) const {
    uint64_t mask = 0;
    for (uintptr_t i = 0; i < kBlockSize; ++i)
      mask |= uint64_t{bytes[i] == c} << i;
    return mask;
  }
  const char *bytes;
};
#endif

constexpr int kWidth = 16 * Block::kBits;

// The place of the lowest set bit, kWidth when none is. Counted, not
// compared: the mask bits of the bytes past the terminator may be anything
// (memcheck calls them undefined), and no branch may rest on them.
WHOLE_BLOCKS int first_set(uint64_t mask) {
  if constexpr (kWidth < 64)
    return __builtin_ctzll(mask | uint64_t{1} << kWidth);
  else
    return mask ? __builtin_ctzll(mask) : 64;  // AArch64: rbit, clz
}

}  // namespace

namespace getsize {

WHOLE_BLOCKS bool has_final_wildcard(const char *path) {
  const uintptr_t offset = reinterpret_cast<uintptr_t>(path) & (kBlockSize - 1);
  const char *first = path - offset;
  // Mask bits of the bytes before the path in its first block.
  const int before = static_cast<int>(offset) * Block::kBits;

  const char *at = first;
  int end = first_set(Block(at).equal('\0') >> before << before);
  while (end == kWidth) {
    at += kBlockSize;
    end = first_set(Block(at).equal('\0'));
  }
  // The bytes before the terminator; kWidth is at most 64, end below it.
  uint64_t live = (uint64_t{1} << end) - 1;
  for (;;) {
    if (at == first) live = live >> before << before;
    const Block block(at);
    const uint64_t wild = (block.equal('*') | block.equal('?')) & live;
    const uint64_t slash = block.equal('/') & live;
    // No byte is both, so the larger mask holds the last of them.
    if (wild | slash) return wild > slash;
    if (at == first) return false;
    at -= kBlockSize;
    live = ~uint64_t{0};
  }
}

}  // namespace getsize
