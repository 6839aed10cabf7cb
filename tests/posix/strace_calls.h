// The system calls that a run of the probe (syscall_probe.cpp) makes
// between its two markers, by name, read from strace's log: the one count
// that the system call test and the benchmark share.
#pragma once

#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "run_program.h"

namespace strace {

struct Calls {
  bool traced = false;  // strace ran, the probe exited with 0, both markers
  int total = 0;
  std::map<std::string, int> by_name;

  int named(const std::string &name) const {
    const auto it = by_name.find(name);
    return it == by_name.end() ? 0 : it->second;
  }
  // Calls whose name holds `part`: "stat" for the whole stat family.
  int naming(const char *part) const {
    int n = 0;
    for (const auto &[name, count] : by_name)
      if (name.find(part) != std::string::npos) n += count;
    return n;
  }
};

// Runs `probe` (the probe, its library and its arguments) under strace,
// logging to `log`, with `set` added to the environment (NAME=VALUE).
inline Calls between_markers(const std::vector<std::string> &probe,
                             const std::string &log,
                             const std::vector<std::string> &set = {}) {
  std::vector<std::string> command = {"strace", "-f", "-qq", "-o", log};
  command.insert(command.end(), probe.begin(), probe.end());
  Calls calls;
  if (run::program(command, set) != 0) return calls;
  std::ifstream in(log);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.find("close(-1000)") != std::string::npos) {
      inside = true;
    } else if (line.find("close(-1001)") != std::string::npos) {
      calls.traced = inside;
      break;
    } else if (inside) {
      // "PID name(arguments) = result", the PID padded; a call that another
      // thread's interrupted is finished on a "<... name resumed>" line.
      const std::size_t from = line.find_first_not_of(' ', line.find(' '));
      const std::size_t paren = line.find('(', from);
      if (from == std::string::npos || paren == std::string::npos ||
          line.compare(from, 4, "<...") == 0)
        continue;
      ++calls.total;
      ++calls.by_name[line.substr(from, paren - from)];
    }
  }
  return calls;
}

}  // namespace strace
