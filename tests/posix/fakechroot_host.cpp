// A host inside a fake root: run as `fakechroot fakechroot_host`. The
// preloaded library rewrites the paths that the C library's file functions
// see, so GetSize must answer what this process's own stat and lstat answer
// there. Exits 0 when every answer agrees.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "answers.h"
#include "host.h"

namespace {

int ask_inside(const char *root) {
  void *library = host::load();
  GetSizeFn get_size = library ? host::find(library, "GetSize") : nullptr;
  if (!get_size || chroot(root) != 0 || chdir("/") != 0) {
    std::fprintf(stderr, "cannot load the library or enter %s\n", root);
    return 2;
  }
  // Made inside the fake root, so the tool records its real target.
  symlink("/data/x.bin", "/data/absolute");

  struct Case {
    const char *path;
    const char *names;  // the entry whose stat is the answer
  };
  const Case cases[] = {
      {"/data/x.bin", "/data/x.bin"},
      {"/data/missing", "/data/missing"},
      {"/data/link", "/data/link"},
      {"/data/absolute", "/data/absolute"},
      {"/data/dangling", "/data/dangling"},
      {"/data", "/data"},
      {"/data/*.bin", "/data/x.bin"},
      {"/data/y.bi?", "/data/y.bin"},
  };
  int failed = 0;
  for (const Case &c : cases) {
    const int32_t expected = answers_plain(c.names, nullptr);
    const int32_t got = get_size(c.path);
    const bool ok = got == expected;
    failed += !ok;
    std::printf("%-16s stat %6d  GetSize %6d  %s\n", c.path, expected, got,
                ok ? "ok" : "WRONG");
  }
  // A plain file that stat finds: a missing one would agree by accident.
  if (answers_plain("/data/x.bin", nullptr) != 12345) {
    std::printf("the fake root's own stat does not see /data/x.bin\n");
    ++failed;
  }
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main() {
  // As root, a chroot outside fakechroot would be a real one.
  const char *fake = std::getenv("FAKECHROOT");
  if (!fake || std::strcmp(fake, "true") != 0) {
    std::fprintf(stderr, "not running under fakechroot\n");
    return 2;
  }
  std::string root =
      (std::filesystem::temp_directory_path() / "getsize-fakeroot-XXXXXX");
  if (!mkdtemp(root.data())) return 2;
  const std::string data = root + "/data";
  mkdir(data.c_str(), 0755);
  host::make_file(data + "/x.bin", 12345);
  host::make_file(data + "/y.bin", 999);
  symlink("x.bin", (data + "/link").c_str());
  symlink("nowhere", (data + "/dangling").c_str());

  // The fake root is entered in a child, so that this process can remove
  // the tree by its real path afterwards.
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    const int result = ask_inside(root.data());
    std::fflush(stdout);
    _exit(result);
  }
  int status = 0;
  const bool waited = child > 0 && waitpid(child, &status, 0) == child;
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return waited && WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
