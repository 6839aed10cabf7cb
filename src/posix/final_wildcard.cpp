// On a plain path this scan is the library's only work besides the stat,
// so it is one forward pass to the first '*', '?' or terminator, 16 bytes
// at a step; only a path with a wildcard looks further, for a later '/'.
//
// The blocks read are aligned, and an aligned block never crosses a page,
// so the bytes around the string that share its first and last blocks can
// be read without a fault. Those before it are shifted off; those after it
// lie past the first mark and never decide. They are outside the string,
// though, so the sanitizers are told not to check these loads.
#include "final_wildcard.h"

#include <stdint.h>
#include <string.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#endif

#define WHOLE_BLOCKS __attribute__((no_sanitize("address", "thread")))

namespace {

#if defined(__SSE2__)

// A bit a byte, set where it is '*', '?' or NUL: there the least of the
// byte and its xor with each wildcard is 0, and only there.
WHOLE_BLOCKS inline unsigned marks(const char *block, __m128i star,
                                   __m128i query) {
  const __m128i x = _mm_load_si128(reinterpret_cast<const __m128i *>(block));
  const __m128i least = _mm_min_epu8(_mm_min_epu8(_mm_xor_si128(x, star), x),
                                     _mm_xor_si128(x, query));
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(least, _mm_setzero_si128())));
}

WHOLE_BLOCKS inline const char *first_mark(const char *path) {
  const __m128i star = _mm_set1_epi8('*'), query = _mm_set1_epi8('?');
  const unsigned offset = reinterpret_cast<uintptr_t>(path) & 15;
  const char *block = path - offset;
  unsigned found = marks(block, star, query) >> offset;
  if (found) return path + static_cast<unsigned>(__builtin_ctz(found));
  // Two blocks a turn: one add for every two.
  for (;;) {
    found = marks(block + 16, star, query);
    if (found) return block + 16 + static_cast<unsigned>(__builtin_ctz(found));
    found = marks(block + 32, star, query);
    if (found) return block + 32 + static_cast<unsigned>(__builtin_ctz(found));
    block += 32;
  }
}

#elif defined(__ARM_NEON)

// Four bits a byte (NEON has no byte mask; a narrowing shift of the
// comparison serves), set where it is '*', '?' or NUL, as above.
WHOLE_BLOCKS inline uint64_t marks(const char *block, uint8x16_t star,
                                   uint8x16_t query) {
  const uint8x16_t x = vld1q_u8(reinterpret_cast<const uint8_t *>(block));
  const uint8x16_t least =
      vminq_u8(vminq_u8(veorq_u8(x, star), x), veorq_u8(x, query));
  const uint8x16_t zero = vceqzq_u8(least);
  return vget_lane_u64(
      vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(zero), 4)), 0);
}

WHOLE_BLOCKS inline const char *first_mark(const char *path) {
  const uint8x16_t star = vdupq_n_u8('*'), query = vdupq_n_u8('?');
  const unsigned offset = reinterpret_cast<uintptr_t>(path) & 15;
  const char *block = path - offset;
  uint64_t found = marks(block, star, query) >> (4 * offset);
  if (found) return path + __builtin_ctzll(found) / 4;
  for (;;) {
    block += 16;
    found = marks(block, star, query);
    if (found) return block + __builtin_ctzll(found) / 4;
  }
}

#else

inline const char *first_mark(const char *path) {
  while (*path != '\0' && *path != '*' && *path != '?') ++path;
  return path;
}

#endif

}  // namespace

namespace getsize {

bool has_final_wildcard(const char *path) {
  const char *mark = first_mark(path);
  if (*mark == '\0') return false;
  const char *slash = strrchr(mark, '/');
  return slash == nullptr || strpbrk(slash + 1, "*?") != nullptr;
}

}  // namespace getsize
