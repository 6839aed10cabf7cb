// Paths in heap blocks of exactly their size, as a host's strings often
// are, for memcheck to watch: the scan reads whole blocks around a path,
// and nothing it decides may rest on the bytes outside it.
//   heap_paths EXISTING_FILE
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host.h"

int main(int argc, char **argv) {
  if (argc != 2) return 2;
  const LoadedLibrary lib;
  if (!lib.get_size) return 3;
  const std::string file = argv[1];
  const std::string dir = file.substr(0, file.rfind('/') + 1);
  const std::string shapes[] = {file, dir + "*", dir + "no-such-file",
                                dir + "?*"};
  long answers = 0;
  for (const std::string &shape : shapes)
    for (std::size_t len = 1; len <= shape.size(); ++len) {
      char *path = static_cast<char *>(std::malloc(len + 1));
      std::memcpy(path, shape.data(), len);
      path[len] = '\0';
      answers += lib.get_size(path) != -1;
      std::free(path);
    }
  std::printf("%ld found\n", answers);
  return 0;
}
