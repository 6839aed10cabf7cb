// A pattern's search when the C library's calls go wrong part-way, through
// the one fault-injection layer (fake_listing.h): the races that a polled
// folder sees now and then (a winner gone before its stat, a directory
// removed while read) happen on cue, and listings no local file system
// makes are served.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fake_listing.h"
#include "host.h"
#include "lying_fs/asks.h"
#include "temp_tree.h"

namespace {

fake::Listing plan;

// The faults, in the real directory the test made.
fake::Listing real_dir() {
  fake::Listing listing;
  listing.real = true;
  return listing;
}

// `bytes`, served as the directory's first read; lookups answer `sizes`.
fake::Listing served(const std::string &bytes,
                     const std::map<std::string, off_t> &sizes) {
  fake::Listing listing;
  listing.raw = &bytes;
  for (const auto &[name, size] : sizes)
    listing.entries.push_back({name, fake::Entry::kFile,
                               static_cast<uint64_t>(size), 0, 0,
                               fake::Entry::kKernel, 0, 0, false});
  return listing;
}

// One call with the plan, as set up, armed for it alone.
int32_t call_armed(GetSizeFn get_size, const std::string &path) {
  fake::arm(&plan);
  const int32_t got = get_size(path.c_str());
  const int error = errno;
  fake::disarm();
  errno = error;
  return got;
}

fake::Entry file(const std::string &name, uint64_t size) {
  return {name, fake::Entry::kFile, size, 0, 0, fake::Entry::kKernel, 0, 0,
          false};
}

// Listed, but its lookup fails with `error`: ENOENT, gone meanwhile.
fake::Entry unfound(const std::string &name, int error = ENOENT) {
  fake::Entry e = file(name, 0);
  e.kind = fake::Entry::kNoLookup;
  e.error = error;
  return e;
}

// A link of 9 bytes to a file of `size` bytes, or, with an `error`, to a
// target whose lookup fails with it.
fake::Entry link(const std::string &name, uint64_t size, int error = 0) {
  fake::Entry e = file(name, size);
  e.kind = error ? fake::Entry::kBrokenLink : fake::Entry::kLink;
  e.error = error;
  e.link_size = 9;
  return e;
}

// A winner gone before its lookup gives way: one more read looks up, as it
// lists them, the matches above the one gone that are smaller than the
// best found so far, and the smallest still there wins. So a match that
// stays is found however the names around it come and go, in two reads.
TEST(VanishingMatch, WinnerGoneGivesWayToTheSmallestStillThere) {
  const std::string longest = "a" + std::string(NAME_MAX - 5, 'x') + ".log";
  struct Case {
    const char *what;
    std::vector<fake::Entry> listed;
    std::vector<std::vector<fake::Entry>> later;  // after each start over
    int32_t expected;
    std::vector<std::string> lookups;
    int error = 0;         // after -1
    int reopen_errno = 0;  // opening the directory again fails with this
    int fail_lookup = 0;   // this lookup fails with EIO
    int fail_read = 0;     // this read fails with EIO
  };
  const fake::Entry b = file("b.log", 2), c = file("c.log", 3);
  const Case cases[] = {
      {"nothing gone: one read, one lookup",
       {c, file("a.log", 1), b, file("a.txt", 9)},
       {},
       1,
       {"a.log"}},
      {"the winner gone", {unfound("a.log"), b, c}, {}, 2, {"a.log", "b.log"}},
      // Each listed match smaller than the one before is looked up.
      {"listed largest first",
       {c, b, unfound("a.log")},
       {},
       2,
       {"a.log", "c.log", "b.log"}},
      {"two in a row gone",
       {unfound("a.log"), unfound("b.log"), c},
       {},
       3,
       {"a.log", "b.log", "c.log"}},
      {"every match gone",
       {unfound("a.log"), unfound("b.log"), unfound("c.log")},
       {},
       -1,
       {"a.log", "b.log", "c.log"},
       ENOENT},
      // Not "it is gone": the search fails, as any failed lookup does.
      {"the winner refused",
       {unfound("a.log", EACCES), b},
       {},
       -1,
       {"a.log"},
       EACCES},
      {"the next one failing",
       {unfound("a.log"), unfound("b.log", EIO), c},
       {},
       -1,
       {"a.log", "b.log"},
       EIO},
      // The second read opens the directory again by its name.
      {"the directory removed before the second read",
       {unfound("a.log"), b},
       {},
       -1,
       {"a.log"},
       ENOENT,
       ENOENT},
      {"a file in its place before the second read",
       {unfound("a.log"), b},
       {},
       -1,
       {"a.log"},
       ENOTDIR,
       ENOTDIR},
      // The second read's candidates are looked up as the first's winner
      // is: a link for its target, or for itself where that cannot be.
      {"a link next",
       {unfound("a.log"), link("b.log", 2)},
       {},
       2,
       {"a.log", "b.log"}},
      {"a dangling link next",
       {unfound("a.log"), link("b.log", 2, ENOENT)},
       {},
       9,
       {"a.log", "b.log"}},
      {"a link next whose target is below a file",
       {unfound("a.log"), link("b.log", 2, ENOTDIR)},
       {},
       9,
       {"a.log", "b.log"}},
      {"a link loop next",
       {unfound("a.log"), link("b.log", 2, ELOOP)},
       {},
       9,
       {"a.log", "b.log"}},
      {"a link next whose target's name is too long",
       {unfound("a.log"), link("b.log", 2, ENAMETOOLONG)},
       {},
       9,
       {"a.log", "b.log"}},
      {"a link out of reach next",
       {unfound("a.log"), link("b.log", 2, EACCES)},
       {},
       -1,
       {"a.log", "b.log"},
       EACCES},
      {"the second read failing",
       {unfound("a.log"), b},
       {},
       -1,
       {"a.log"},
       EIO,
       0,
       0,
       3},
      // A name listed twice is looked up once.
      {"the next one listed twice",
       {unfound("a.log"), b, b},
       {},
       2,
       {"a.log", "b.log"},
       0,
       0,
       3},
      // Each read lists a new name above the last one gone, below the one
      // that stays.
      {"a new smaller name each read",
       {unfound("a1.log"), file("z.log", 7)},
       {{unfound("a2.log"), file("z.log", 7)},
        {unfound("a3.log"), file("z.log", 7)}},
       7,
       {"a1.log", "a2.log", "z.log"}},
      {"the only match renamed above it",
       {unfound("a.tmp")},
       {{file("b.dat", 5)}},
       5,
       {"a.tmp", "b.dat"}},
      // Saved editors replace a file: gone at its lookup, back at once.
      // The search moves past its name all the same.
      {"the winner back at once",
       {unfound("a.log"), b},
       {{file("a.log", 1), b}},
       2,
       {"a.log", "b.log"}},
      // A name new below the one gone is no candidate.
      {"a smaller name new",
       {unfound("b.log"), c},
       {{file("a.log", 1), c}},
       3,
       {"b.log", "c.log"}},
      {"the longest name gone",
       {unfound(longest), b},
       {},
       2,
       {longest, "b.log"}},
  };
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  for (const Case &c : cases) {
    plan = {};
    plan.entries = c.listed;
    plan.later = c.later;
    plan.faults.reopen_errno = c.reopen_errno;
    plan.faults.fail_lookup = c.fail_lookup;
    plan.faults.lookup_errno = EIO;
    plan.faults.fail_read = c.fail_read;
    plan.faults.read_errno = EIO;
    errno = kStale;
    const int32_t got = call_armed(lib.get_size, tree.path("*"));
    EXPECT_EQ(got, c.expected) << c.what;
    if (c.expected == -1) EXPECT_EQ(errno, c.error) << c.what;
    EXPECT_EQ(plan.lookups, c.lookups) << c.what;
  }
}

// A signal whose handler does not restart calls interrupts the folder's
// open, its reads and the lookups, each twice: every one is made again,
// and the answer is the one an undisturbed call gives.
TEST(VanishingMatch, InterruptedCallsAreMadeAgain) {
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  const std::string plain = tree.file("plain", 4);
  for (const bool pattern : {false, true}) {
    plan = {};
    plan.entries = {unfound("a.log"), file("b.log", 2)};
    plan.faults.interrupted = 2;
    errno = kStale;
    EXPECT_EQ(call_armed(lib.get_size, pattern ? tree.path("*") : plain),
              pattern ? 2 : 4)
        << pattern << ": errno " << errno;
  }
  EXPECT_EQ(plan.lookups, std::vector<std::string>({"a.log", "b.log"}));
}

// Each call the search makes (an open of the folder, a read, a lookup, a
// link's target), interrupted once: the answer is the undisturbed one. The
// same call interrupted every time it is made (a file system answering
// EINTR itself, signals faster than it ends): the search gives up after a
// few tries, with -1 and EINTR, and every other call is left alone.
TEST(Interruption, EachCallOnceOrForGood) {
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  const std::string target = tree.file("target", 6);
  ASSERT_EQ(symlink(target.c_str(), tree.path("plain").c_str()), 0);
  struct Case {
    const char *what;
    std::string path;
    std::vector<fake::Entry> listed;
    int calls;  // undisturbed
    int32_t expected;
    int error;  // after -1
  };
  const Case cases[] = {
      // open, read, the end, a.log; open, read, b.log, its target, the end
      {"a link after the winner gone",
       tree.path("*"),
       {unfound("a.log"), link("b.log", 2)},
       9,
       2,
       0},
      // open, read, the end, a.log; open, read, the end
      {"every match gone", tree.path("*"), {unfound("a.log")}, 7, -1, ENOENT},
      // open, read, the end, a.log, its target
      {"a link winning", tree.path("*"), {link("a.log", 4)}, 5, 4, 0},
      // the link, its target
      {"a plain path to a link", tree.path("plain"), {}, 2, 6, 0},
  };
  for (const Case &c : cases) {
    plan = {};
    plan.entries = c.listed;
    ASSERT_EQ(call_armed(lib.get_size, c.path), c.expected) << c.what;
    ASSERT_EQ(plan.calls, c.calls) << c.what;
    for (int call = 1; call <= c.calls; ++call) {
      for (const int times : {1, 1000}) {
        plan = {};
        plan.entries = c.listed;
        plan.faults.interrupt_call = call;
        plan.faults.interrupted = times;
        errno = kStale;
        const int32_t got = call_armed(lib.get_size, c.path);
        const int error = errno;
        const bool for_good = times > 1;
        EXPECT_EQ(got, for_good ? -1 : c.expected)
            << c.what << ", call " << call << " interrupted " << times;
        if (for_good || c.expected == -1)
          EXPECT_EQ(error, for_good ? EINTR : c.error)
              << c.what << ", call " << call << " interrupted " << times;
        // No call after the one that gave up.
        if (for_good) EXPECT_EQ(plan.calls, call) << c.what;
      }
    }
  }
}

// On a thread whose stack holds 0xA5 throughout beforehand, as a reused
// stack holds what its last call left there: the name gone is kept whole,
// so a match above it that is a longer name is still a candidate.
TEST(VanishingMatch, TheNameGoneIsKeptWhole) {
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  struct Job {
    GetSizeFn get_size;
    std::string path;
    int32_t got;
  } job{lib.get_size, tree.path("a.log*"), 0};
  constexpr std::size_t kStack = 4 << 20;  // ThreadSanitizer's state too
  void *stack = mmap(nullptr, kStack, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  ASSERT_NE(stack, MAP_FAILED);
  std::memset(stack, 0xA5, kStack);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  ASSERT_EQ(pthread_attr_setstack(&attr, stack, kStack), 0);
  plan = {};
  plan.entries = {unfound("a.log"), file("a.log2", 5)};
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attr,
                [](void *arg) -> void * {
                  auto *job = static_cast<Job *>(arg);
                  job->got = call_armed(job->get_size, job->path);
                  return nullptr;
                },
                &job),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  munmap(stack, kStack);
  EXPECT_EQ(job.got, 5);
  EXPECT_EQ(plan.lookups, std::vector<std::string>({"a.log", "a.log2"}));
}

// Every match vanishing in turn, on a real directory: each is looked up
// once, and the search ends after the second read.
TEST(VanishingMatch, EveryWinnerVanishingEndsAfterTheSecondRead) {
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  std::vector<std::string> names;
  for (int i = 10; i < 40; ++i) {
    names.push_back("m" + std::to_string(i));
    tree.file(names.back(), i);
  }
  plan = real_dir();
  plan.faults.vanish = 1000;
  errno = kStale;
  EXPECT_EQ(call_armed(lib.get_size, tree.path("m*")), -1);
  EXPECT_EQ(errno, ENOENT);
  ASSERT_FALSE(plan.lookups.empty());
  EXPECT_EQ(plan.lookups.front(), "m10");
  std::vector<std::string> looked_up = plan.lookups;
  std::sort(looked_up.begin(), looked_up.end());
  EXPECT_EQ(looked_up, names);
}

// A real winner removed just before its lookup, and one put back at once.
TEST(VanishingMatch, RealWinnerGoneGivesWay) {
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  for (const bool recreate : {false, true}) {
    TempTree tree;
    tree.file("c.log", 3);
    tree.file("a.log", 1);
    tree.file("b.log", 2);
    plan = real_dir();
    plan.faults.vanish = 1;
    plan.faults.recreate = recreate;
    EXPECT_EQ(call_armed(lib.get_size, tree.path("*.log")), 2) << recreate;
    EXPECT_EQ(plan.lookups.front(), "a.log") << recreate;
  }
}

// A deployment puts a new folder where the old one was, under the same
// name, and empties the old one, between the read that listed the winner
// and its lookup: the second read asks the folder the path names now, so
// the file that stayed under the path is found. Swapped as a folder and
// as a link to one.
std::string swapped_dir;  // the tree's folder, for the lookup's hook
bool swap_as_link;

void swap_current() {
  if (swapped_dir.empty()) return;
  const std::string cur = swapped_dir + "/cur", old = swapped_dir + "/old";
  if (swap_as_link) {
    symlink("new", (swapped_dir + "/cur.next").c_str());
    rename((swapped_dir + "/cur.next").c_str(), cur.c_str());
  } else {
    rename(cur.c_str(), old.c_str());
    rename((swapped_dir + "/new").c_str(), cur.c_str());
  }
  for (const char *name : {"a.log", "m.keep"})
    unlink((old + "/" + name).c_str());
  swapped_dir.clear();  // once
}

TEST(VanishingMatch, FolderReplacedUnderItsNameIsAskedAgain) {
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  for (const bool as_link : {false, true}) {
    TempTree tree;
    tree.dir("old");
    tree.dir("new");
    tree.file("old/a.log", 1);
    tree.file("old/m.keep", 7);
    tree.file("new/m.keep", 7);
    if (as_link)
      ASSERT_EQ(symlink("old", tree.path("cur").c_str()), 0);
    else
      ASSERT_EQ(rename(tree.path("old").c_str(), tree.path("cur").c_str()), 0);
    swapped_dir = tree.path();
    swap_as_link = as_link;
    plan = real_dir();
    plan.faults.before_lookup = swap_current;
    EXPECT_EQ(call_armed(lib.get_size, tree.path("cur/*")), 7) << as_link;
    EXPECT_EQ(plan.lookups, std::vector<std::string>({"a.log", "m.keep"}))
        << as_link;
  }
}

// A link whose target is there but out of reach fails the search with
// that error, as a plain path and as a pattern's winner.
TEST(VanishingMatch, LinkTargetOutOfReachFailsTheSearch) {
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  const std::string target = tree.file("target", 7);
  ASSERT_EQ(symlink(target.c_str(), tree.path("link").c_str()), 0);
  for (const int error : {EACCES, EIO}) {
    for (const char *name : {"link", "lin?"}) {
      plan = real_dir();
      plan.faults.follow_errno = error;
      errno = 0;
      EXPECT_EQ(call_armed(lib.get_size, tree.path(name)), -1) << name;
      EXPECT_EQ(errno, error) << name;
    }
  }
}

// A directory read that fails after the first one ends the search: the
// matches of the part already read are no answer.
TEST(FailingRead, ReadFailingPartWayFailsTheSearch) {
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  for (int i = 0; i < 30; ++i) tree.file("m" + std::to_string(i), i + 1);
  const auto search = [&](int fail_read, int read_errno) {
    plan = real_dir();
    plan.read_limits = {64};  // a record or two a read
    plan.faults.fail_read = fail_read;
    plan.faults.read_errno = read_errno;
    return call_armed(lib.get_size, tree.path("m*"));
  };
  ASSERT_EQ(search(0, 0), 1);
  const int reads = plan.reads;  // the last one finds the end
  ASSERT_GT(reads, 3);
  struct Case {
    const char *what;
    int fail_read;
    int read_errno;
  };
  const Case cases[] = {
      {"the first read fails", 1, EIO},
      {"the second read fails", 2, EIO},
      {"the directory is removed while read", 2, ENOENT},
      {"the read that would find the end fails", reads, EIO},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(search(c.fail_read, c.read_errno), -1) << c.what;
    EXPECT_EQ(errno, c.read_errno) << c.what;  // the read's own
  }
}

// The directory's descriptor is the host's lowest free one, 0 in a host
// that runs with its standard input closed, and it is not inherited by a
// program that another thread of the host starts meanwhile.
TEST(DirectoryDescriptor, CloseOnExecAndZeroIsADescriptor) {
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  tree.file("only.log", 5);
  const int saved_stdin = fcntl(0, F_DUPFD_CLOEXEC, 3);  // -1 if closed
  close(0);
  plan = real_dir();
  const int32_t got = call_armed(lib.get_size, tree.path("*.log"));
  if (saved_stdin >= 0) {
    dup2(saved_stdin, 0);
    close(saved_stdin);
  }
  EXPECT_EQ(got, 5);
  ASSERT_EQ(plan.dirs.size(), 1u);
  EXPECT_EQ(plan.dirs[0], 0);
  EXPECT_EQ(plan.fd_flags[0], FD_CLOEXEC);
}

constexpr std::size_t kNameAt = offsetof(dirent64, d_name);

// The fault layer's record of `name`: the kernel's (the name, its NUL and
// zero padding to 8 bytes), or with its length field alone set to
// `reclen`, or `size` bytes: cut (at most the name and its NUL), or
// zero-padded past the kernel's.
std::string record(const std::string &name, int reclen = -1,
                   std::size_t size = 0) {
  fake::Entry e = file(name, 0);
  const std::size_t exact = kNameAt + name.size() + 1;
  const std::size_t kernel = (exact + 7) / 8 * 8;
  if (reclen >= 0) {
    e.shape = fake::Entry::kBelowHeader;
    e.shape_arg = static_cast<std::size_t>(reclen);
  } else if (size > kernel) {
    e.shape = fake::Entry::kPadded;
    e.shape_arg = size - kernel;
  } else if (size >= exact) {
    e.shape = size == exact ? fake::Entry::kExact : fake::Entry::kKernel;
  } else if (size > 0) {
    e.shape = fake::Entry::kCut;
    e.shape_arg = size - kNameAt;
  }
  return fake::record_of(e).bytes;
}

// "." and "..", then a kernel's record of each name.
std::string listing_of(const std::vector<std::string> &names) {
  std::string out = record(".") + record("..");
  for (const std::string &name : names) out += record(name);
  return out;
}

// 128 records of 32 bytes that fill a read's buffer, file-100.dat first.
std::string full_read() {
  std::string full;
  for (int i = 100; i < 228; ++i)
    full += record("file-" + std::to_string(i) + ".dat");
  return full;
}

// A listing served as it comes, in records of any sound shape (more in the
// lying tree's, below: 255, 300 and 1024 bytes among them): a name ends
// at its first NUL, and a record after whose NUL a byte is not zero names
// nothing. Names no local file system holds (longer than NAME_MAX, a NUL
// inside, a '/') are never stat'ed, so never measured as another entry;
// the others are (the lying tree's phantoms, below, are listed names that
// cannot be looked up).
TEST(ServedListing, NamesNoDirectoryHoldsAreNoCandidates) {
  const std::string n256(NAME_MAX + 1, 'a');
  const std::string nul_early("b\0zzzzzzzzzzzz", 14);  // before the last 8
  const std::string nul_late("bzzzzz\0z", 8);          // among them
  constexpr std::size_t kWhole = sizeof(dirent64);
  std::string dirty_end = record("a.dat");
  dirty_end.back() = 'x';
  std::string dirty_one = record("a.dat");
  dirty_one.back() = '\x01';
  struct Case {
    const char *what;
    std::string listing;
    std::map<std::string, off_t> sizes;
    const char *pattern;
    int32_t expected;
  };
  const Case cases[] = {
      {"256 bytes alone", listing_of({n256}), {}, "*", -1},
      // Stat'ed as "", it would answer 77.
      {"an empty name",
       listing_of({"", "b.dat"}),
       {{"", 77}, {"b.dat", 5}},
       "*",
       5},
      {"a NUL early in the name",
       listing_of({"b", nul_early, "c_z"}),
       {{"b", 111}, {"c_z", 222}},
       "*z",
       222},
      {"a NUL late in the name",
       listing_of({nul_late, "c_z"}),
       {{"bzzzzz", 66}, {"c_z", 222}},
       "*z",
       222},
      {"names above another folder",
       listing_of({"../outside", "b.dat"}),
       {{"../outside", 777}, {"b.dat", 5}},
       "*",
       5},
      {"names below a folder",
       listing_of({"sub/secret", "sub_z"}),
       {{"sub/secret", 4242}, {"sub_z", 9}},
       "sub*",
       9},
      // Records of other lengths than the kernel's, zero-padded.
      {"whole dirent64 records",
       record(".", -1, kWhole) + record("..", -1, kWhole) +
           record("b.dat", -1, kWhole),
       {{"b.dat", 5}},
       "*",
       5},
      {"a short name in a whole dirent64 record",
       record("ab", -1, kWhole) + record("b.dat"),
       {{"ab", 2}, {"b.dat", 5}},
       "*",
       2},
      {"an empty name in a whole dirent64 record",
       record("", -1, kWhole) + record("b.dat"),
       {{"", 77}, {"b.dat", 5}},
       "*",
       5},
      {"a record of a name and its NUL, unaligned after it",
       record("a", -1, kNameAt + 2) + record("b.dat", -1, kNameAt + 6) +
           record("c.dat"),
       {{"a", 1}, {"b.dat", 5}},
       "b*",
       5},
      {"a one-byte name in the least record",
       record("a", -1, kNameAt + 2) + record("b.dat"),
       {{"a", 1}, {"b.dat", 5}},
       "*",
       1},
      {"an empty name in the least record",
       record("", -1, kNameAt + 1) + record("b.dat"),
       {{"", 77}, {"b.dat", 5}},
       "*",
       5},
      {"the least record ending the read",
       record("b.dat") + record("", -1, kNameAt + 1),
       {{"", 77}, {"b.dat", 5}},
       "*",
       5},
      // Its NUL inside the last word that is not zero.
      {"a 12-byte name in a whole dirent64 record",
       record("abcdefghijkl", -1, kWhole) + record("b.dat"),
       {{"abcdefghijkl", 7}, {"b.dat", 5}},
       "*",
       7},
      {"a read that fills the buffer",
       full_read(),
       {{"file-100.dat", 100}},
       "*",
       100},
      // Dirty padding names nothing, the search goes on.
      {"padding dirty at the record's end",
       record(".") + dirty_end + record("b.dat"),
       {{"a.dat", 5}, {"b.dat", 6}},
       "*",
       6},
      {"padding ending in byte 1",
       dirty_one + record("b.dat"),
       {{"a.dat", 5}, {"b.dat", 6}},
       "*",
       6},
      {"dirty padding after a name of the same length",
       record("x.txt") + dirty_end + record("b.dat"),
       {{"a.dat", 5}, {"b.dat", 6}},
       "*.dat",
       6},
      // The name's end, found from its last byte: 1, a UTF-8 byte whose
      // NUL is the record's last, a digit.
      {"a name ending in byte 1",
       listing_of({"a\x01", "b"}),
       {{"a\x01", 3}, {"a", 30}, {"b", 4}},
       "*",
       3},
      {"a 4-byte name ending in a UTF-8 byte",
       listing_of({"ab\xC3\xA9", "b"}),
       {{"ab\xC3\xA9", 44}, {"ab\xC3", 30}, {"b", 4}},
       "*",
       44},
      {"names ending in a digit",
       listing_of({"a1", "aa2", "aaaaaaaaaaa3"}),
       {{"a1", 1}, {"aa2", 2}, {"aaaaaaaaaaa3", 3}},
       "*3",
       3},
  };
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  for (const Case &c : cases) {
    plan = served(c.listing, c.sizes);
    EXPECT_EQ(call_armed(lib.get_size, tree.path(c.pattern)), c.expected)
        << c.what;
  }
}

// Records that do not fit what was read, or hold no NUL, end the search
// with EIO, rather than be read past their end or looped over.
TEST(ServedListing, BrokenRecordsFailTheSearch) {
  const std::string good = record("a.dat");
  const std::string full = full_read();
  ASSERT_EQ(full.size(), std::size_t{PATH_MAX});
  // The last 8 bytes of the buffer: a header cut short.
  const std::string cut =
      full.substr(0, PATH_MAX - 32) + record("ab") + std::string(8, '\0');
  const std::string no_nul =
      record("bbbbbbbb", kNameAt + 8).substr(0, kNameAt + 8);
  std::string no_nul_one = no_nul;
  no_nul_one.back() = '\x01';
  struct Case {
    std::string what;
    std::string listing;
    ssize_t listed;
  };
  std::vector<Case> cases = {
      {"a record of length 0", good + record("b.dat", 0), -1},
      {"shorter than a header and a name", record("b.dat", kNameAt + 1), -1},
      {"past what was read", good + record("b.dat", 4000), -1},
      {"past what was read, after a long record",
       record("a.dat", -1, 64) + record("b.dat", 40), -1},
      {"a header cut short", good + std::string(kNameAt - 1, '\0'), -1},
      {"a header cut short by the buffer's end", cut, -1},
      {"a name without its NUL", no_nul, -1},
      {"a name without its NUL, ending in byte 1", no_nul_one, -1},
      {"more read than asked for", full, PATH_MAX + 64},
  };
  // A first record too short to hold a NUL, and a sound one right after
  // its length, which a search taking that length would answer with.
  for (std::size_t reclen = 1; reclen <= kNameAt; ++reclen) {
    std::string listing(reclen, '\0');
    listing += record("c.dat");
    listing[offsetof(dirent64, d_reclen)] = static_cast<char>(reclen);
    listing[offsetof(dirent64, d_reclen) + 1] = '\0';
    cases.push_back(
        {"a first record of length " + std::to_string(reclen), listing, -1});
  }
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  for (const Case &c : cases) {
    plan = served(c.listing, {{"a.dat", 5}, {"b.dat", 6}, {"c.dat", 7}});
    plan.raw_result = c.listed;
    errno = 0;
    EXPECT_EQ(call_armed(lib.get_size, tree.path("*")), -1) << c.what;
    EXPECT_EQ(errno, EIO) << c.what;
  }
}

// A final component that needs more bytes than any name has matches
// nothing, and the directory is not read for it.
TEST(ServedListing, PatternLongerThanAnyNameReadsNothing) {
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  tree.file("a", 1);
  const std::string stars(4096, '*');
  const std::string fits = stars + std::string(NAME_MAX, '?') + stars;
  const std::string over = std::string(NAME_MAX + 1, '?') + stars;
  plan = real_dir();
  EXPECT_EQ(call_armed(lib.get_size, tree.path(fits)), -1);
  EXPECT_GT(plan.reads, 0);
  plan = real_dir();
  errno = kStale;
  EXPECT_EQ(call_armed(lib.get_size, tree.path(over)), -1);
  EXPECT_EQ(plan.reads, 0);
  EXPECT_EQ(errno, ENAMETOOLONG);
}

// What the mount alone shows is not asked here: a plain path's lookup,
// listings that change with each read, a slow read, sizes past what the
// kernel passes.
bool served_here(const lying_ask &ask) {
  const std::string path = ask.path;
  const std::size_t slash = path.find('/');
  if (ask.how != EXACT && ask.how != AS_LISTED) return false;
  if (path.find_first_of("*?", slash) == std::string::npos) return false;
  for (const lying_file &f : kLyingTree)
    if (path.compare(0, slash, f.dir) == 0 &&
        ((f.kind != SOUND && f.kind != GONE && f.kind != FAILING &&
          f.kind != INTERRUPTED && f.kind != LINK && f.kind != CHURN_UP &&
          f.kind != CHURN_DOWN) ||
         f.size > INT64_MAX))
      return false;
  return true;
}

// As read `read` (1 the first) lists it.
fake::Entry entry_of(const lying_file &f, uint64_t read) {
  std::string name = f.name
                         ? std::string(f.name, f.len ? f.len : strlen(f.name))
                         : std::string(f.len, LONG_NAME_BYTE);
  if (f.kind == CHURN_UP || f.kind == CHURN_DOWN) {
    // As the server names it, and never found.
    char churn[64];
    std::snprintf(churn, sizeof churn, "%s%020llu", f.name,
                  static_cast<unsigned long long>(
                      f.kind == CHURN_UP ? read : UINT64_MAX - read));
    return unfound(churn);
  }
  fake::Entry e{name, fake::Entry::kFile,   f.size, 0,
                0,    fake::Entry::kKernel, 0,      0,
                false};
  if (f.kind == GONE || f.kind == FAILING || f.kind == INTERRUPTED) {
    e.kind = fake::Entry::kNoLookup;
    e.error = f.kind == GONE ? ENOENT : f.kind == FAILING ? EIO : EINTR;
  } else if (f.kind == LINK) {
    // Its target fails its lookup.
    e.kind = fake::Entry::kBrokenLink;
    e.error = EIO;
    e.link_size = strlen(f.target);
  }
  return e;
}

// The lying file system's tree (lying_fs/tree.h), each folder served as a
// listing, asked what the mount is asked (lying_fs/asks.h): one table of
// hostile listings for the interposer and the FUSE server.
TEST(ServedListing, TheLyingTreeAsTheMountServesIt) {
  LoadedLibrary lib;
  ASSERT_NE(lib.get_size, nullptr);
  TempTree tree;
  int asked = 0;
  for (const lying_ask &ask : kAsks) {
    if (!served_here(ask)) continue;
    ++asked;
    const std::string path = ask.path;
    const std::string dir = path.substr(0, path.find('/'));
    plan = {};
    plan.later.resize(3);
    for (const lying_file &f : kLyingTree) {
      if (dir != f.dir) continue;
      plan.entries.push_back(entry_of(f, 1));
      for (uint64_t read = 2; read <= 4; ++read)
        plan.later[read - 2].push_back(entry_of(f, read));
    }
    errno = kStale;
    const int32_t got =
        call_armed(lib.get_size, tree.path(path.substr(dir.size() + 1)));
    EXPECT_EQ(got, ask.want) << ask.path;
    if (ask.want == -1) EXPECT_EQ(errno, ask.err) << ask.path;
  }
  EXPECT_GT(asked, 0);
}

}  // namespace
