// Makes GetSize calls between two markers that stand out in a trace:
//   syscall_probe LIBRARY PATH [nobody | COUNT]
// one call, or COUNT of them (the benchmark's count of a call's system
// calls, less a run of none). With "nobody", a root caller becomes that
// user first, as a host that cannot read everything would be.
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv) {
  if (argc != 3 && argc != 4) return 2;
  const bool nobody = argc == 4 && std::strcmp(argv[3], "nobody") == 0;
  if (nobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
    return 5;
  const long count = argc == 4 && !nobody ? std::atol(argv[3]) : 1;
  void *library = dlopen(argv[1], RTLD_NOW);
  if (!library) return 3;
  auto get_size =
      reinterpret_cast<int32_t (*)(const char *)>(dlsym(library, "GetSize"));
  if (!get_size) return 4;
  get_size("/");  // binds the library's imports before the markers
  syscall(SYS_close, -1000);
  for (long i = count; i > 0; --i) get_size(argv[2]);
  syscall(SYS_close, -1001);
  return 0;
}
