// cpp_host: a C++ host, linked at build time, that turns the result into
// std::optional: nothing for "not found", the size read as unsigned
// otherwise, exact below kAtLeast.
//
//   cpp_host PATH...
#include <cstdint>
#include <iostream>
#include <optional>

#include "getsize.h"

// -2 read as unsigned: the size is exactly that (4 GiB - 2) or larger.
constexpr std::uint32_t kAtLeast = 0xFFFFFFFE;

std::optional<std::uint32_t> file_size(const char *path) {
  const std::int32_t size = GetSize(path);
  if (size == -1) return std::nullopt;
  return static_cast<std::uint32_t>(size);
}

int main(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    const auto size = file_size(argv[i]);
    std::cout << argv[i] << ": ";
    if (!size)
      std::cout << "not found\n";
    else if (*size == kAtLeast)
      std::cout << "4 GiB - 2 bytes or more\n";
    else
      std::cout << *size << " bytes\n";
  }
  return 0;
}
