// A call on the smallest thread stack the platform allows, and how much of
// it the call uses: hosts run library calls on pool threads, coroutines and
// green threads with stacks of a few KiB.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "host.h"
#include "temp_tree.h"

namespace {

constexpr unsigned char kMarker = 0xA5;
constexpr std::size_t kBoundBytes = 8 * 1024;
// Sanitizers' frames are larger and their runtimes work on the thread's
// stack too: there the calls must still work, but the figure is not ours.
// ThreadSanitizer keeps its per-thread state at the top of every thread's
// stack, and refuses a thread without room for it.
#if defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
constexpr std::size_t kRuntimeBytes = 1024 * 1024;
#elif defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
constexpr std::size_t kRuntimeBytes = 0;
#else
constexpr bool kSanitized = false;
constexpr std::size_t kRuntimeBytes = 0;
#endif

struct Job {
  GetSizeFn call;
  const char *path;
  int32_t result;
};

void *run_job(void *arg) {
  auto *job = static_cast<Job *>(arg);
  job->result = job->call(job->path);
  return nullptr;
}

int32_t do_nothing(const char *) { return 0; }

// Runs call(path) on a fresh thread whose stack is PTHREAD_STACK_MIN bytes
// (or twice the bound, where that is less; and a sanitizer's share), marked
// throughout beforehand; returns the result and how deep the thread wrote.
struct StackRun {
  int32_t result;
  std::size_t depth;
};
StackRun run_on_smallest_stack(GetSizeFn call, const char *path) {
  // musl's minimum, 2 KiB, is below what a pattern takes: there the thread
  // gets twice the bound (glibc's minimum is that much or more already).
  const std::size_t size =
      std::max<std::size_t>(PTHREAD_STACK_MIN, 2 * kBoundBytes) + kRuntimeBytes;
  void *stack = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (stack == MAP_FAILED) {
    ADD_FAILURE() << "no memory for a stack";
    return {0, 0};
  }
  std::memset(stack, kMarker, size);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstack(&attr, stack, size);
  Job job{call, path, 0};
  pthread_t thread;
  EXPECT_EQ(pthread_create(&thread, &attr, run_job, &job), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  // The stack grows down: the lowest byte written is the deepest.
  const auto *bytes = static_cast<const unsigned char *>(stack);
  std::size_t untouched = 0;
  while (untouched < size && bytes[untouched] == kMarker) ++untouched;
  munmap(stack, size);
  return {job.result, size - untouched};
}

TEST(SmallStack, EveryKindOfPathOnTheSmallestThreadStack) {
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  tree.file("file", 1234);
  ASSERT_EQ(symlink("file", tree.path("link").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", tree.path("dangling").c_str()), 0);
  // A directory part as long as a pattern's search takes.
  std::string deep = "deep";
  while (tree.path(deep).size() < PATH_MAX - 2 * NAME_MAX)
    deep += "/" + std::string(NAME_MAX - 1, 'd');
  tree.dir(deep);
  tree.file(deep + "/x.log", 77);

  struct Case {
    const char *what;
    std::string path;
    int32_t expected;
  };
  const Case cases[] = {
      {"file", tree.path("file"), 1234},
      {"link", tree.path("link"), 1234},
      {"dangling link", tree.path("dangling"), 7},
      {"missing", tree.path("missing"), -1},
      {"pattern", tree.path("f*"), 1234},
      {"pattern, long directory part", tree.path(deep + "/*.log"), 77},
      {"no match", tree.path(deep + "/*.txt"), -1},
  };
  // The first thread of a process also binds what thread start and exit
  // call, deeper than any later thread goes; that is the host's, not ours.
  run_on_smallest_stack(do_nothing, "");
  const std::size_t thread_itself = run_on_smallest_stack(do_nothing, "").depth;
  for (const Case &c : cases) {
    const StackRun run = run_on_smallest_stack(lib.get_size, c.path.c_str());
    EXPECT_EQ(run.result, c.expected) << c.what;
    if (kSanitized) continue;
    ASSERT_GE(run.depth, thread_itself) << c.what;
    const std::size_t used = run.depth - thread_itself;
    std::printf("%-30s %5zu bytes of stack\n", c.what, used);
    EXPECT_LE(used, kBoundBytes) << c.what;
  }
}

}  // namespace
