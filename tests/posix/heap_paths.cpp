// Paths in heap blocks of exactly their size, as a host's strings often
// are, for memcheck to watch: the scan reads whole blocks around a path,
// and nothing it decides may rest on the bytes outside it.
//   heap_paths LIBRARY EXISTING_FILE
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char **argv) {
  if (argc != 3) return 2;
  void *library = dlopen(argv[1], RTLD_NOW);
  if (!library) return 3;
  auto get_size =
      reinterpret_cast<int32_t (*)(const char *)>(dlsym(library, "GetSize"));
  if (!get_size) return 4;
  const std::string file = argv[2];
  const std::string dir = file.substr(0, file.rfind('/') + 1);
  const std::string shapes[] = {file, dir + "*", dir + "no-such-file",
                                dir + "?*"};
  long answers = 0;
  for (const std::string &shape : shapes)
    for (std::size_t len = 1; len <= shape.size(); ++len) {
      char *path = static_cast<char *>(std::malloc(len + 1));
      std::memcpy(path, shape.data(), len);
      path[len] = '\0';
      answers += get_size(path) != -1;
      std::free(path);
    }
  std::printf("%ld found\n", answers);
  return 0;
}
