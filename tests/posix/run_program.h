// Runs a program from an argument vector, through no shell, so that a path
// with spaces, quotes or any other byte in it reaches the program as it is.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <vector>

extern char **environ;

namespace run {

// The exit status (-1 when it could not start or did not exit), the program
// looked up in PATH, with this process's environment and `set` (NAME=VALUE,
// each replacing a variable of that name).
inline int program(const std::vector<std::string> &args,
                   const std::vector<std::string> &set = {}) {
  std::vector<char *> argv;
  for (const std::string &arg : args)
    argv.push_back(const_cast<char *>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<char *> envp;
  for (const std::string &var : set)
    envp.push_back(const_cast<char *>(var.c_str()));
  for (char **var = environ; *var; ++var) {
    bool replaced = false;
    for (const std::string &ours : set)
      replaced |= std::strncmp(*var, ours.c_str(), ours.find('=') + 1) == 0;
    if (!replaced) envp.push_back(*var);
  }
  envp.push_back(nullptr);
  pid_t child;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(),
                   envp.data()) != 0)
    return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace run
