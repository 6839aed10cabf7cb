// A slow, obviously right matcher: both strings split into characters the
// long way, then matched by dynamic programming. The fuzzer and the
// matcher's table both check the library against it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace reference {

// One character: a valid UTF-8 sequence (decoded and range-checked the long
// way), or one byte.
inline std::size_t char_len(const std::string &s, std::size_t i) {
  const auto b = [&](std::size_t k) {
    return static_cast<unsigned char>(s[i + k]);
  };
  const unsigned lead = b(0);
  // F8 and up lead no sequence (the mask below would drop their top bit).
  std::size_t len = lead >= 0xF8   ? 1
                    : lead >= 0xF0 ? 4
                    : lead >= 0xE0 ? 3
                    : lead >= 0xC0 ? 2
                                   : 1;
  if (len == 1 || i + len > s.size()) return 1;
  uint32_t cp = lead & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 1;
    cp = cp << 6 | (b(k) & 0x3F);
  }
  const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < smallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 1;
  return len;
}

inline std::vector<std::string> chars(const std::string &s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = char_len(s, i);
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

inline bool match(const std::string &pattern, const std::string &name) {
  const auto p = chars(pattern), n = chars(name);
  // ok[i][j]: p[i..] matches n[j..]
  std::vector<std::vector<char>> ok(p.size() + 1,
                                    std::vector<char>(n.size() + 1, 0));
  ok[p.size()][n.size()] = 1;
  for (std::size_t i = p.size(); i-- > 0;)
    for (std::size_t j = n.size() + 1; j-- > 0;) {
      if (p[i] == "*")
        ok[i][j] = ok[i + 1][j] || (j < n.size() && ok[i][j + 1]);
      else
        ok[i][j] =
            j < n.size() && (p[i] == "?" || p[i] == n[j]) && ok[i + 1][j + 1];
    }
  return ok[0][0];
}

}  // namespace reference
