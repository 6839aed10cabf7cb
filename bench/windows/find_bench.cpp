// The DLL's GetSize beside FindFirstFileA + FindClose called inline, in
// turns, on the same files. Prints one line a case:
//   CASE GETSIZE_NS BASELINE_NS RATIO
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "getsize.h"

namespace {

using GetSizeFn = int32_t(GETSIZE_CALL *)(const char *);

// Gives the size of the first match, or -1 when there is none. Every successful search is closed,
// since otherwise thousands of timed calls would each leave a handle open.
int32_t find_inline(const char *path) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(path, &found);
  if (search == INVALID_HANDLE_VALUE) return -1;
  FindClose(search);
  return static_cast<int32_t>(found.nFileSizeLow);
}

void make_file(const std::string &path, DWORD size) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // Moving the pointer past the end and setting the end there gives the file its length without a
  // write.
  SetFilePointer(file, static_cast<LONG>(size), nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);
}

// Takes a copy because nth_element reorders it. The list must not be empty; with an even count the
// upper middle value is taken, index 1000 of 2000.
double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

double now_ns() {
  // The counter's frequency is fixed while the system runs, so it is read once; at 10 MHz, one
  // tick is 100 ns.
  static const double ns_per_tick = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return 1e9 / static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * ns_per_tick;
}

void compare(const char *name, GetSizeFn get_size, const std::string &path,
             int batch, int rounds) {
  const char *p = path.c_str();
  // Both must agree before any timing; a mismatch prints its own line and skips this case, and the
  // later cases still run.
  if (get_size(p) != find_inline(p)) {
    std::printf("%s wrong-answer\n", name);
    return;
  }
  std::vector<double> ours, theirs, ratios;
  for (int r = 0; r < rounds; ++r) {
    double a = 0, b = 0;
    for (int turn = 0; turn < 2; ++turn) {
      // Even rounds time GetSize first and odd rounds the baseline, so neither always gains from
      // what the other left in the caches.
      const bool mine = (turn == 0) == (r % 2 == 0);
      const double start = now_ns();
      for (int i = 0; i < batch; ++i) mine ? get_size(p) : find_inline(p);
      (mine ? a : b) = (now_ns() - start) / batch;
    }
    ours.push_back(a);
    theirs.push_back(b);
    // Each ratio pairs two neighbouring turns, so its median can differ from the ratio of the two
    // printed medians.
    ratios.push_back(a / b);
  }
  std::printf("%s %.0f %.0f %.4f\n", name, median(ours), median(theirs),
              median(ratios));
  std::fflush(stdout);
}

}  // namespace

int main() {
  HMODULE dll = LoadLibraryA(GETSIZE_LIBRARY);
  if (!dll) return std::printf("cannot load %s\n", GETSIZE_LIBRARY), 1;
  auto get_size = reinterpret_cast<GetSizeFn>(
      reinterpret_cast<void *>(GetProcAddress(dll, "GetSize")));

  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  // GetTempPathA's result ends in a backslash, so the name follows directly; the process id keeps
  // simultaneous runs apart.
  const std::string root = std::string(temp) + "getsize-bench-" +
                           std::to_string(GetCurrentProcessId());
  const std::string dir = root + "\\dir1000";
  CreateDirectoryA(root.c_str(), nullptr);
  CreateDirectoryA(dir.c_str(), nullptr);
  make_file(root + "\\plain.bin", 4321);
  char name[32];
  // Entry i is i bytes long, so the pattern case below, which matches entry_000999.dat alone, must
  // yield 999.
  for (int i = 0; i < 1000; ++i) {
    std::snprintf(name, sizeof name, "\\entry_%06d.dat", i);
    make_file(dir + name, static_cast<DWORD>(i));
  }

  // Wine's directory search goes through its server and is noisy, so
  // turns are single calls, many of them. The first line compares the
  // inline calls with themselves: the harness's own spread.
  compare("control_plain_hit", &find_inline, root + "\\plain.bin", 1, 2000);
  compare("plain_hit", get_size, root + "\\plain.bin", 1, 2000);
  compare("plain_miss", get_size, root + "\\missing.bin", 1, 2000);
  compare("pattern_1000", get_size, dir + "\\*_000999.d?t", 1, 400);

  // RemoveDirectoryA refuses a folder that is not empty, so the files go first, then the inner
  // folder, then the root.
  for (int i = 0; i < 1000; ++i) {
    std::snprintf(name, sizeof name, "\\entry_%06d.dat", i);
    DeleteFileA((dir + name).c_str());
  }
  DeleteFileA((root + "\\plain.bin").c_str());
  RemoveDirectoryA(dir.c_str());
  RemoveDirectoryA(root.c_str());
  return 0;
}
