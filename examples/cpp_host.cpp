// cpp_host: a C++ host, linked at build time, that turns the result into
// std::optional: nothing for "not found", the exact size otherwise.
//
//   cpp_host PATH...
#include <cstdint>
#include <iostream>
#include <optional>

#include "getsize.h"

// -2 is "4 GiB - 1 or more"; it, too, is kept as the value it reads as
// unsigned, which the caller can test for.
std::optional<std::uint32_t> file_size(const char *path) {
  const std::int32_t size = GetSize(path);
  if (size == -1) return std::nullopt;
  return static_cast<std::uint32_t>(size);
}

int main(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    const auto size = file_size(argv[i]);
    std::cout << argv[i] << ": ";
    if (size)
      std::cout << *size << " bytes\n";
    else
      std::cout << "not found\n";
  }
  return 0;
}
