/* The one reference of the Linux library's contract, worked out the slow
 * way from the C library's own calls: the size rule, the link rule, the
 * pattern rule, the smallest-name pick with its vanishing rule, and errno
 * after every -1. Every C host, the fuzzers and the GoogleTest suites hold
 * the library against it; the table of cases (tests/cases/cases.txt) holds
 * it against literal answers. The size rule alone serves Windows too: the
 * case runner applies it to what the search there reports. C, so that the hosts
 * that need nothing but the C library include it too. */
#ifndef GETSIZE_TESTS_ANSWERS_H
#define GETSIZE_TESTS_ANSWERS_H

#include <stdint.h>

/* The size rule: -2 from 4 GiB - 2 up. The one rule of both platforms,
 * ahead of all that needs a C library. */
static inline int32_t answers_size_result(unsigned long long size) {
  return size >= 0xFFFFFFFEull ? -2 : (int32_t)(uint32_t)size;
}

#ifndef _WIN32
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

typedef int32_t (*answers_get_size_fn)(const char *);

/* The library's GetSize, or NULL, said on stderr. */
static inline answers_get_size_fn answers_load(const char *file) {
  void *library = dlopen(file, RTLD_NOW);
  answers_get_size_fn get_size =
      library ? (answers_get_size_fn)dlsym(library, "GetSize") : NULL;
  if (!get_size)
    fprintf(stderr, "cannot load GetSize from %s: %s\n", file, dlerror());
  return get_size;
}

/* What one lookup of a name found: lstat's answer, and through a link
 * stat's. */
struct answers_entry {
  int err; /* lstat's errno, 0 when found */
  int is_link;
  unsigned long long size;
  int target_err; /* a link's stat's errno, 0 when found */
  unsigned long long target_size;
};

/* The link rule: a link is followed; one whose target cannot be there
 * (missing, below a file, a loop, a name too long) is its own size; one
 * whose target is out of reach fails with that errno. */
static inline int32_t answers_entry_result(const struct answers_entry *e,
                                           int *err) {
  if (e->err) {
    *err = e->err;
    return -1;
  }
  if (!e->is_link) return answers_size_result(e->size);
  switch (e->target_err) {
    case 0:
      return answers_size_result(e->target_size);
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return answers_size_result(e->size);
    default:
      *err = e->target_err;
      return -1;
  }
}

/* One real lookup, by the C library's lstat and stat. */
static inline void answers_look_up(const char *path, struct answers_entry *e) {
  struct stat st;
  memset(e, 0, sizeof *e);
  if (lstat(path, &st) != 0) {
    e->err = errno;
    return;
  }
  e->size = (unsigned long long)st.st_size;
  e->is_link = S_ISLNK(st.st_mode);
  if (!e->is_link) return;
  if (stat(path, &st) != 0)
    e->target_err = errno;
  else
    e->target_size = (unsigned long long)st.st_size;
}

/* A plain path's answer; after -1, *err (when not NULL) is errno. */
static inline int32_t answers_plain(const char *path, int *err) {
  struct answers_entry e;
  int ignored;
  answers_look_up(path, &e);
  return answers_entry_result(&e, err ? err : &ignored);
}

/* The pattern rule's characters: a valid UTF-8 sequence (decoded and
 * range-checked the long way), or else one byte. */
static inline size_t answers_char_len(const unsigned char *s, size_t n) {
  static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const unsigned lead = s[0];
  /* F8 and up lead no sequence (the mask below would drop their top bit). */
  size_t len = lead >= 0xF8   ? 1
               : lead >= 0xF0 ? 4
               : lead >= 0xE0 ? 3
               : lead >= 0xC0 ? 2
                              : 1;
  size_t k;
  uint32_t cp;
  if (len == 1 || len > n) return 1;
  cp = lead & (0x7Fu >> len);
  for (k = 1; k < len; ++k) {
    if ((s[k] & 0xC0) != 0x80) return 1;
    cp = cp << 6 | (s[k] & 0x3F);
  }
  if (cp < smallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return 1;
  return len;
}

/* Room for the names the reference matches: FUSE's longest and more. */
#define ANSWERS_NAME_ROOM 1100

/* The pattern rule: `*` any run of characters, `?` one, every other byte
 * itself; by dynamic programming over the name's characters. */
static inline int answers_match(const char *pattern, size_t pattern_len,
                                const char *name, size_t name_len) {
  /* at[k]: where the name's k-th character starts; ok[k]: the pattern so
   * far matches the name's first k characters. */
  size_t at[ANSWERS_NAME_ROOM + 1];
  unsigned char ok[ANSWERS_NAME_ROOM + 1];
  const unsigned char *p = (const unsigned char *)pattern,
                      *n = (const unsigned char *)name;
  size_t chars = 0, i, k;
  if (name_len > ANSWERS_NAME_ROOM) return 0;
  for (i = 0; i < name_len; i += answers_char_len(n + i, name_len - i))
    at[chars++] = i;
  at[chars] = name_len;
  memset(ok, 0, chars + 1);
  ok[0] = 1;
  for (i = 0; i < pattern_len;) {
    const size_t len = answers_char_len(p + i, pattern_len - i);
    if (len == 1 && p[i] == '*') {
      for (k = 1; k <= chars; ++k) ok[k] |= ok[k - 1];
    } else {
      for (k = chars; k > 0; --k) {
        const size_t c = at[k] - at[k - 1];
        ok[k] = ok[k - 1] && ((len == 1 && p[i] == '?') ||
                              (c == len && !memcmp(n + at[k - 1], p + i, len)));
      }
      ok[0] = 0;
    }
    i += len;
  }
  return ok[chars];
}

/* A directory as the reference reads it: each read starts over, hands
 * out the names it lists in its order, and looks names up. */
struct answers_listing {
  /* Starts a read: 0, or the errno of a start that failed. */
  int (*start)(void *self);
  /* The next name: 1 with *name and *len set, 0 at the end, or -1 with
   * *err (a read that failed, a record that makes no sense). */
  int (*next)(void *self, const char **name, size_t *len, int *err);
  void (*look_up)(void *self, const char *name, size_t len,
                  struct answers_entry *e);
  void *self;
};

/* Byte order, a shorter name before the longer one it begins. */
static inline int answers_compare(const char *a, size_t a_len, const char *b,
                                  size_t b_len) {
  const int c = memcmp(a, b, a_len < b_len ? a_len : b_len);
  return c ? c : (a_len > b_len) - (a_len < b_len);
}

/* Whether a listed name can be reported at all: no local file system holds
 * a longer name, a NUL or '/' inside, and "." and ".." never are. */
static inline int answers_candidate(const char *name, size_t len) {
  return len > 0 && len <= NAME_MAX && !memchr(name, '\0', len) &&
         !memchr(name, '/', len) && !(len == 1 && name[0] == '.') &&
         !(len == 2 && name[0] == '.' && name[1] == '.');
}

/* The smallest-name pick with the vanishing rule: the first read's
 * smallest match m is looked up; found, it is the answer. Gone (ENOENT),
 * the directory is read a second and last time, and each match above m
 * that is smaller than the best found so far is looked up in the order
 * listed: a gone one is passed over, another failure fails the search, a
 * found one is the new best. No match, or none left: -1 with ENOENT. */
static inline int32_t answers_pick(const struct answers_listing *dir,
                                   const char *pattern, size_t pattern_len,
                                   int *err) {
  char first[NAME_MAX + 1], best[NAME_MAX + 1];
  size_t first_len = 0, best_len = 0, len;
  const char *name;
  int32_t result = -1;
  struct answers_entry e;
  int found = 0, got, error = 0;
  if ((error = dir->start(dir->self)) != 0) goto fail;
  while ((got = dir->next(dir->self, &name, &len, &error)) == 1) {
    if (!answers_candidate(name, len) ||
        !answers_match(pattern, pattern_len, name, len))
      continue;
    if (found && answers_compare(name, len, first, first_len) >= 0) continue;
    memcpy(first, name, len);
    first_len = len;
    found = 1;
  }
  if (got < 0) goto fail;
  error = ENOENT;
  if (!found) goto fail;
  dir->look_up(dir->self, first, first_len, &e);
  if (e.err != ENOENT) return answers_entry_result(&e, err);
  found = 0;
  if ((error = dir->start(dir->self)) != 0) goto fail;
  while ((got = dir->next(dir->self, &name, &len, &error)) == 1) {
    int32_t r;
    if (!answers_candidate(name, len) ||
        !answers_match(pattern, pattern_len, name, len) ||
        answers_compare(name, len, first, first_len) <= 0 ||
        (found && answers_compare(name, len, best, best_len) >= 0))
      continue;
    dir->look_up(dir->self, name, len, &e);
    if (e.err == ENOENT) continue;
    if ((r = answers_entry_result(&e, &error)) == -1) goto fail;
    memcpy(best, name, len);
    best_len = len;
    result = r;
    found = 1;
  }
  if (got < 0) goto fail;
  if (found) return result;
  error = ENOENT;
fail:
  *err = error;
  return -1;
}

/* A real directory, read by readdir. */
struct answers_real_dir {
  DIR *d;
  const char *path;
  char entry[PATH_MAX + NAME_MAX + 2];
};

static inline int answers_real_start(void *self) {
  struct answers_real_dir *r = (struct answers_real_dir *)self;
  if (r->d) {
    rewinddir(r->d);
    return 0;
  }
  r->d = opendir(r->path);
  return r->d ? 0 : errno;
}

static inline int answers_real_next(void *self, const char **name, size_t *len,
                                    int *err) {
  struct answers_real_dir *r = (struct answers_real_dir *)self;
  struct dirent *e;
  errno = 0;
  if ((e = readdir(r->d)) == NULL) {
    *err = errno;
    return errno ? -1 : 0;
  }
  *name = e->d_name;
  *len = strlen(e->d_name);
  return 1;
}

static inline void answers_real_look_up(void *self, const char *name,
                                        size_t len, struct answers_entry *e) {
  struct answers_real_dir *r = (struct answers_real_dir *)self;
  snprintf(r->entry, sizeof r->entry, "%s/%.*s", r->path, (int)len, name);
  answers_look_up(r->entry, e);
}

/* Whether a pattern's characters other than '*' need more bytes than any
 * name holds: then it matches nothing, and no directory is read. */
static inline int answers_pattern_too_long(const char *pattern, size_t len) {
  size_t literal = 0, i;
  for (i = 0; i < len; ++i) literal += pattern[i] != '*';
  return literal > NAME_MAX;
}

/* The whole contract for one path: its answer, and after -1 *err, the
 * errno the library must leave. */
static inline int32_t answers_get_size(const char *path, int *err) {
  char dir_path[PATH_MAX];
  const char *slash, *last;
  size_t dir_len;
  struct answers_real_dir real;
  struct answers_listing listing;
  int32_t result;
  if (!path) {
    *err = EINVAL;
    return -1;
  }
  slash = strrchr(path, '/');
  last = slash ? slash + 1 : path;
  if (!strpbrk(last, "*?")) return answers_plain(path, err);
  /* The directory part: before the last '/', the root for "/x*", the
   * current directory without a '/'. */
  dir_len = slash ? (size_t)(slash - path) : 0;
  if (dir_len >= PATH_MAX) {
    *err = ENAMETOOLONG;
    return -1;
  }
  if (answers_pattern_too_long(last, strlen(last))) {
    *err = ENAMETOOLONG;
    return -1;
  }
  if (!slash)
    strcpy(dir_path, ".");
  else if (dir_len == 0)
    strcpy(dir_path, "/");
  else
    snprintf(dir_path, sizeof dir_path, "%.*s", (int)dir_len, path);
  real.d = NULL;
  real.path = dir_path;
  listing.start = answers_real_start;
  listing.next = answers_real_next;
  listing.look_up = answers_real_look_up;
  listing.self = &real;
  result = answers_pick(&listing, last, strlen(last), err);
  if (real.d) closedir(real.d);
  return result;
}

/* The lowest free descriptor: it moves when a call leaves one open. */
static inline int answers_lowest_free_fd(void) {
  int fd = open("/dev/null", O_RDONLY);
  close(fd);
  return fd;
}

#endif /* _WIN32 */

#endif
