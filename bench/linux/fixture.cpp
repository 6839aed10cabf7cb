// Made with plain system calls: creating 111,000 files is the slow part of
// a run, so nothing here does more than it must.
#include "fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

std::string entry_name(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "entry_%06d.dat", i);
  return name;
}

void touch(const std::string &path, off_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // ftruncate sets the length without writing any data, so a 4,321-byte file costs no more calls
  // than an empty one.
  if (fd < 0 || ftruncate(fd, size) != 0)
    throw std::runtime_error("cannot create " + path);
  close(fd);
}

}  // namespace

BenchFixture::BenchFixture(bool with_listings) {
  std::string base =
      (std::filesystem::temp_directory_path() / "getsize-bench-XXXXXX")
          .string();
  // mkdtemp replaces the six X's inside this buffer, so base holds the real folder name only after
  // the call.
  if (!mkdtemp(base.data())) throw std::runtime_error("mkdtemp failed");
  root = base;
  plain_file = root + "/plain.bin";
  missing_file = root + "/missing.bin";
  link_file = root + "/link.bin";
  touch(plain_file, 4321);
  // The target is relative, so it resolves in the link's own folder, whatever the current
  // directory is.
  if (symlink("plain.bin", link_file.c_str()) != 0)
    throw std::runtime_error("cannot create " + link_file);
  if (!with_listings) return;
  for (int entries : {1000, 10000, 100000}) {
    Listing l{entries, root + "/dir" + std::to_string(entries), "", ""};
    std::filesystem::create_directory(l.dir);
    // Sizes cycle through 0 to 4095, so the last of 10000 entries has 9999 % 4096 = 1807 bytes;
    // the benchmark's answer check relies on this rule.
    for (int i = 0; i < entries; ++i)
      touch(l.dir + "/" + entry_name(i), i % 4096);
    // A leading '*' makes every name go through the matcher in full.
    char pattern[32];
    // For 1000 entries this gives *_000999.d?t, which fits entry_000999.dat alone because the
    // zero-padded numbers are unique.
    std::snprintf(pattern, sizeof pattern, "*_%06d.d?t", entries - 1);
    l.pattern = l.dir + "/" + pattern;
    l.match = entry_name(entries - 1);
    listings.push_back(l);
  }
}

BenchFixture::~BenchFixture() {
  // The overload taking an error code reports a failed removal there, since a destructor must not
  // throw.
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

const BenchFixture::Listing &BenchFixture::listing(int entries) const {
  for (const Listing &l : listings)
    if (l.entries == entries) return l;
  throw std::out_of_range("no listing of that size");
}
