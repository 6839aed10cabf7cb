// Calls GetSize on one path a given number of times, for counting what the
// calls cost in system calls:   call_loop LIBRARY PATH COUNT
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>

int main(int argc, char **argv) {
  if (argc != 4) return 2;
  void *library = dlopen(argv[1], RTLD_NOW);
  if (!library) return 3;
  auto get_size =
      reinterpret_cast<int32_t (*)(const char *)>(dlsym(library, "GetSize"));
  if (!get_size) return 4;
  for (long i = std::atol(argv[3]); i > 0; --i) get_size(argv[2]);
  return 0;
}
