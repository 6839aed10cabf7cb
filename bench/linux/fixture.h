// Files the benchmarks measure, made once per run in a temporary folder.
#pragma once

#include <string>
#include <vector>

struct BenchFixture {
  std::string root;
  std::string plain_file;    // a small regular file
  std::string missing_file;  // a path in an existing folder, not there
  std::string link_file;     // a symbolic link to plain_file
  struct Listing {
    int entries;
    std::string dir;
    std::string pattern;  // matches exactly one entry, the last one made
    std::string match;    // that entry's name
  };
  std::vector<Listing> listings;

  // Without listings there are only the plain-path files.
  explicit BenchFixture(bool with_listings = true);
  ~BenchFixture();
  const Listing &listing(int entries) const;
};
