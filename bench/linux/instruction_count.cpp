// What GetSize runs beyond the stat it wraps, in instructions as callgrind
// counts them (the C library's own included, the kernel's not): a 33-byte
// missing path at each of 16 alignments, less the same calls of a bare
// fstatat, the call a plain path's lstat makes.
//   instruction_count LIBRARY                  prints instructions per call
//   instruction_count LIBRARY getsize|fstatat  the loop that callgrind runs
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "run_program.h"

namespace {

constexpr char kPath[] = "no-such-folder/no-such-file-x.bin";
static_assert(sizeof kPath - 1 == 33);
constexpr int kAlignments = 16;
constexpr int kRounds = 1000;

int loop(const char *library, const char *what) {
  void *handle = dlopen(library, RTLD_NOW);
  if (!handle) return std::fprintf(stderr, "%s\n", dlerror()), 3;
  const auto get_size =
      reinterpret_cast<int32_t (*)(const char *)>(dlsym(handle, "GetSize"));
  if (!get_size) return 3;
  alignas(64) static char rows[kAlignments][64];
  for (int i = 0; i < kAlignments; ++i)
    std::memcpy(rows[i] + i, kPath, sizeof kPath);
  struct stat st;
  // Both runs load and bind the same, so their difference is the loop's.
  if (get_size(kPath) != -1 ||
      fstatat(AT_FDCWD, kPath, &st, AT_SYMLINK_NOFOLLOW) == 0)
    return std::fprintf(stderr, "%s exists\n", kPath), 4;
  const bool ours = std::strcmp(what, "getsize") == 0;
  for (int round = 0; round < kRounds; ++round)
    for (int i = 0; i < kAlignments; ++i) {
      const char *path = rows[i] + i;
      if (ours)
        get_size(path);
      else
        fstatat(AT_FDCWD, path, &st, AT_SYMLINK_NOFOLLOW);
    }
  return 0;
}

// The run's instructions, from callgrind's output file.
long long counted(const std::string &self, const char *library,
                  const char *what, const std::string &out) {
  if (run::program({"valgrind", "--tool=callgrind", "--quiet",
                    "--callgrind-out-file=" + out, self, library, what}) != 0)
    return -1;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("totals:", 0) == 0) return std::stoll(line.substr(7));
  return -1;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 3) return loop(argv[1], argv[2]);
  if (argc != 2) return 2;
  const char *tmp = std::getenv("TMPDIR");
  std::string dir =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/callgrind.XXXXXX";
  if (!mkdtemp(dir.data())) return std::perror("mkdtemp"), 1;
  const std::string out = dir + "/out";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  const long long ours = counted(self, argv[1], "getsize", out);
  const long long bare = counted(self, argv[1], "fstatat", out);
  std::remove(out.c_str());
  rmdir(dir.c_str());
  if (ours < 0 || bare < 0)
    return std::fprintf(stderr, "callgrind did not run\n"), 1;
  std::printf("%.1f\n",
              static_cast<double>(ours - bare) / (kAlignments * kRounds));
  return 0;
}
