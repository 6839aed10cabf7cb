// Makes one GetSize call between two markers that stand out in a trace:
//   syscall_probe LIBRARY PATH [nobody]
// With "nobody", a root caller becomes that user first, as a host that
// cannot read everything would be.
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

int main(int argc, char **argv) {
  if (argc != 3 && argc != 4) return 2;
  if (argc == 4 && std::strcmp(argv[3], "nobody") == 0 && geteuid() == 0 &&
      (setgid(65534) != 0 || setuid(65534) != 0))
    return 5;
  void *library = dlopen(argv[1], RTLD_NOW);
  if (!library) return 3;
  auto get_size =
      reinterpret_cast<int32_t (*)(const char *)>(dlsym(library, "GetSize"));
  if (!get_size) return 4;
  get_size("/");  // binds the library's imports before the markers
  syscall(SYS_close, -1000);
  get_size(argv[2]);
  syscall(SYS_close, -1001);
  return 0;
}
