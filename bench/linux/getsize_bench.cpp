// GetSize beside the platform work it wraps, same process, same run, same
// files: a plain path against one stat, a pattern against one bare pass
// over the directory, and the usual library ways of doing the same.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <dlfcn.h>
#include <glob.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "getsize.h"
#include "name_match.h"
#include "strace_calls.h"

// Every heap allocation in the process goes through here, the library's
// included, since the executable's definitions come first.
namespace {
std::atomic<long> g_allocations{0};
}
extern "C" void *__libc_malloc(size_t);
extern "C" void *__libc_calloc(size_t, size_t);
extern "C" void *__libc_realloc(void *, size_t);
extern "C" void *malloc(size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
extern "C" void *calloc(size_t n, size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
extern "C" void *realloc(void *p, size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}

namespace {

using GetSizeFn = int32_t (*)(const char *);
GetSizeFn g_get_size;
// The build's own library, or the one GETSIZE_BENCH_LIBRARY names (an
// installed package's, say), whose plain-path rows alone are measured.
std::string g_library = GETSIZE_LIBRARY;

template <typename Call>
double allocations_per_call(Call call) {
  constexpr int kCalls = 100;
  const long before = g_allocations.load();
  for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(call());
  return static_cast<double>(g_allocations.load() - before) / kCalls;
}

double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

// GetSize and its baseline take turns, batch by batch, so that a machine
// whose speed drifts slows both alike; the ratio is the median of the
// per-turn ratios.
template <typename A, typename B>
void paired(benchmark::State &state, A get_size, B baseline, int batch) {
  using clock = std::chrono::steady_clock;
  const auto time = [batch](auto call) {
    const auto start = clock::now();
    for (int i = 0; i < batch; ++i) benchmark::DoNotOptimize(call());
    return std::chrono::duration<double, std::nano>(clock::now() - start)
               .count() /
           batch;
  };
  std::vector<double> ours, theirs, ratios;
  ours.reserve(1 << 16);
  theirs.reserve(1 << 16);
  ratios.reserve(1 << 16);
  bool ours_first = true;
  for (auto _ : state) {
    double a, b;
    if (ours_first) {
      a = time(get_size);
      b = time(baseline);
    } else {
      b = time(baseline);
      a = time(get_size);
    }
    ours_first = !ours_first;
    ours.push_back(a);
    theirs.push_back(b);
    ratios.push_back(a / b);
  }
  state.counters["getsize_ns"] = median(ours);
  state.counters["baseline_ns"] = median(theirs);
  state.counters["ratio"] = median(ratios);
  state.counters["getsize_allocs"] = allocations_per_call(get_size);
  state.counters["baseline_allocs"] = allocations_per_call(baseline);
}

int64_t stat_size(const char *path) {
  struct stat st;
  return stat(path, &st) == 0 ? st.st_size : -1;
}

// What a link costs at least: itself, then its target.
int64_t lstat_then_stat_size(const char *path) {
  struct stat st;
  if (lstat(path, &st) != 0) return -1;
  if (S_ISLNK(st.st_mode) && stat(path, &st) != 0) return -1;
  return st.st_size;
}

long bare_pass(const char *dir) {
  DIR *d = opendir(dir);
  long n = 0;
  while (const dirent *e = readdir(d)) {
    benchmark::DoNotOptimize(e);
    ++n;
  }
  closedir(d);
  return n;
}

int64_t glob_then_stat(const char *pattern) {
  glob_t found;
  int64_t size = -1;
  if (glob(pattern, 0, nullptr, &found) == 0)
    size = stat_size(found.gl_pathv[0]);
  globfree(&found);
  return size;
}

int64_t iterator_smallest(const std::string &dir, const std::string &pattern) {
  const getsize::NamePattern matcher(pattern.data(), pattern.size());
  std::string best;
  for (const auto &entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().native();
    if (!matcher.matches(name.data(), name.size())) continue;
    if (best.empty() || name < best) best = name;
  }
  return best.empty() ? -1 : stat_size((dir + "/" + best).c_str());
}

struct Syscalls {
  double total = -1, stats = -1;  // per call; -1 when strace is missing
};

// strace over a loop of known length, between the probe's markers.
Syscalls count_syscalls(const std::string &path, const std::string &scratch,
                        int calls) {
  const strace::Calls traced = strace::between_markers(
      {SYSCALL_PROBE, g_library, path, std::to_string(calls)},
      scratch + "/strace.txt");
  Syscalls result;
  if (traced.traced) {
    result.total = static_cast<double>(traced.total) / calls;
    result.stats = static_cast<double>(traced.naming("stat")) / calls;
  }
  return result;
}

using Call = std::function<int64_t()>;

// One row: GetSize on `path` against `baseline`, in turns of `batch` calls.
void add(const std::string &name, const Syscalls &syscalls,
         const std::string &path, Call baseline, int batch) {
  const Call ours = [path] { return g_get_size(path.c_str()); };
  benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State &state) {
    paired(state, ours, baseline, batch);
    state.counters["syscalls"] = syscalls.total;
    state.counters["stat_calls"] = syscalls.stats;
  })->MinTime(1.0);
}

void register_all(const BenchFixture &f) {
  const std::string hit = f.plain_file, miss = f.missing_file,
                    link = f.link_file;
  const Syscalls hit_calls = count_syscalls(hit, f.root, 1000);
  const Syscalls miss_calls = count_syscalls(miss, f.root, 1000);
  const Syscalls link_calls = count_syscalls(link, f.root, 1000);
  constexpr int kPlainBatch = 200;
  // clang-format off
  add("plain_hit/stat", hit_calls, hit, [=] { return stat_size(hit.c_str()); }, kPlainBatch);
  add("plain_miss/stat", miss_calls, miss, [=] { return stat_size(miss.c_str()); }, kPlainBatch);
  add("plain_link/lstat_stat", link_calls, link, [=] { return lstat_then_stat_size(link.c_str()); }, kPlainBatch);
  add("plain_hit/std_file_size", hit_calls, hit, [=] {
    std::error_code ec;
    return static_cast<int64_t>(std::filesystem::file_size(hit, ec));
  }, kPlainBatch);
  for (const BenchFixture::Listing &l : f.listings) {
    const std::string row = "pattern_" + std::to_string(l.entries) + "/";
    const std::string dir = l.dir, pattern = l.pattern;
    const std::string final_part = pattern.substr(dir.size() + 1);
    const Syscalls calls = count_syscalls(pattern, f.root, 10);
    add(row + "readdir", calls, pattern, [=] { return bare_pass(dir.c_str()); }, 1);
    add(row + "glob_stat", calls, pattern, [=] { return glob_then_stat(pattern.c_str()); }, 1);
    add(row + "fs_iterator", calls, pattern, [=] { return iterator_smallest(dir, final_part); }, 1);
  }
  // clang-format on
}

// Measuring a wrong answer fast is worth nothing.
bool answers_agree(const BenchFixture &f) {
  if (g_get_size(f.plain_file.c_str()) != stat_size(f.plain_file.c_str()) ||
      g_get_size(f.link_file.c_str()) !=
          lstat_then_stat_size(f.link_file.c_str())) {
    std::fprintf(stderr, "wrong answer for %s\n", f.root.c_str());
    return false;
  }
  for (const BenchFixture::Listing &l : f.listings) {
    const int64_t want = (l.entries - 1) % 4096;
    const std::string final_part = l.pattern.substr(l.dir.size() + 1);
    if (g_get_size(l.pattern.c_str()) != want ||
        glob_then_stat(l.pattern.c_str()) != want ||
        iterator_smallest(l.dir, final_part) != want) {
      std::fprintf(stderr, "wrong answer for %s\n", l.pattern.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  const char *other = std::getenv("GETSIZE_BENCH_LIBRARY");
  if (other) g_library = other;
  void *library = dlopen(g_library.c_str(), RTLD_NOW);
  if (!library) return std::fprintf(stderr, "%s\n", dlerror()), 1;
  g_get_size = reinterpret_cast<GetSizeFn>(dlsym(library, "GetSize"));

  const BenchFixture fixture(/*with_listings=*/other == nullptr);
  if (!answers_agree(fixture)) return 1;
  register_all(fixture);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
