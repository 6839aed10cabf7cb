/* The one runner of the table of cases (cases.h) and of its own checks,
 * in C over a small platform layer: tests/runner/posix.c with the C
 * library, tests/runner/windows.c with KERNEL32 alone. runner.c needs no
 * C runtime, so that the one source runs on every form.
 *   case_runner LIBRARY          every group; exit code 0 when all pass
 *   case_runner LIBRARY PATH...  each path's result, one a line */
#ifndef GETSIZE_TESTS_RUNNER_H
#define GETSIZE_TESTS_RUNNER_H

#include <stddef.h>
#include <stdint.h>

#include "cases.h"
#include "getsize.h"

typedef int32_t(GETSIZE_CALL *runner_get_size)(const char *);

/* Room for the table's longest path, {/4097}*, and a fixture's root. */
#define RUNNER_PATH_ROOM 8448

/* One call's result and reason, GetSize's and the platform's own. */
struct runner_asked {
  int32_t got, own;
  long error, own_error;
  int has_own; /* 0 where the platform has no answer of its own */
};

/* What a group sees: the library loaded, and the fixture's root, which
 * ends in the platform's separator. */
struct runner {
  const char *library;
  runner_get_size get_size;
  void *module;
  char root[RUNNER_PATH_ROOM];
};

struct runner_group {
  const char *name;
  void (*run)(const struct runner *r, const char *group);
};

/* The runner's, for the platform's own groups. */
void runner_check(const char *group, const char *what, long got, long want);
void runner_say_int(long value);
char *runner_join(char *dst, const char *a, const char *b);
/* GetSize and the platform's own answer for one path, with a stale
 * reason before each; checked alike, reason and all. */
void runner_ask(runner_get_size get_size, const char *path,
                struct runner_asked *a);
void runner_same_as_platform(const char *group, const char *what,
                             runner_get_size get_size, const char *path);
int runner_main(const char *library, char *const *paths, int count);

/* The platform layer. */
extern const unsigned platform_maker;        /* the CASE_BY_ bit it makes */
extern const char platform_resources_name[]; /* "descriptors", "handles" */
extern const char platform_own_name[];       /* who gives its own answer */
/* Whether a success leaves the reason as the platform's own call does. */
extern const int platform_reason_after_success;
extern const int platform_loads; /* 0 when GetSize is linked in */
extern const int platform_thread_rounds;
extern const struct runner_group platform_groups[];
extern const int platform_group_count;

const struct case_answer *platform_answer(const struct case_row *row);
void platform_say(const char *text);
void *platform_load(const char *library); /* NULL, said on failure */
runner_get_size platform_find(void *module);
int platform_unload(void *module);
/* 1 or 0, or -1 where the platform keeps every library it loaded. */
int platform_is_loaded(const char *library);
long platform_error(void);
void platform_set_error(long value);
/* A fresh folder into root, open to all; and removed again, empty. */
int platform_make_root(char *root);
int platform_remove_root(const char *root);
/* One fixture step at path, and its undoing. */
int platform_make(const char *path, const struct case_entry *e);
int platform_unmake(const char *path, const struct case_entry *e);
/* The platform's own answer; 0 where it has none. */
int platform_own_answer(const char *path, int32_t *result, long *error);
/* runner_ask as an unprivileged user; 0, said, where it cannot. */
int platform_ask_as_other_user(runner_get_size get_size, const char *path,
                               const char *root, struct runner_asked *a);
long platform_resources(void);
/* A thread's small stack, or 0 where none is smaller than the default. */
size_t platform_small_stack(void);
/* work(&wrong[i]) on threads of their own, all at once, each on a stack
 * of `stack` bytes (0: the default); the number started. */
int platform_run_threads(int count, size_t stack, void (*work)(long *),
                         long *wrong);

#endif
