/* The table's rows and the runner's own groups, over the platform layer
 * alone: no C runtime here. */
#include "runner.h"

/* No call of the library's leaves this as its reason. */
enum { kStale = 0x1234 };

enum { kThreads = 8 };

static int g_failed;

void runner_say_int(long value) {
  char digits[24], *at = digits + sizeof digits;
  unsigned long magnitude =
      value < 0 ? 0ul - (unsigned long)value : (unsigned long)value;
  *--at = '\0';
  do *--at = (char)('0' + magnitude % 10);
  while (magnitude /= 10);
  if (value < 0) *--at = '-';
  platform_say(at);
}

static void say_result(long result, long error, int with_error) {
  runner_say_int(result);
  if (with_error) {
    platform_say(" (error ");
    runner_say_int(error);
    platform_say(")");
  }
}

static void say_start(int ok, const char *group, const char *what) {
  platform_say(ok ? "ok   " : "FAIL ");
  platform_say(group);
  platform_say(": ");
  platform_say(what);
  platform_say(": ");
  if (!ok) g_failed = 1;
}

void runner_check(const char *group, const char *what, long got, long want) {
  say_start(got == want, group, what);
  runner_say_int(got);
  if (got != want) {
    platform_say(", expected ");
    runner_say_int(want);
  }
  platform_say("\n");
}

/* A result and its reason against the wanted ones; the reason counts
 * after -1, and after a success too where `reason_always`. */
static int same(int32_t got, long error, int32_t want, long want_error,
                int reason_always) {
  return got == want && ((got != -1 && !reason_always) || error == want_error);
}

static void check_answer(const char *group, const char *what, int32_t got,
                         long error, int32_t want, long want_error,
                         int reason_always) {
  const int ok = same(got, error, want, want_error, reason_always);
  const int with_error = got == -1 || reason_always;
  say_start(ok, group, what);
  say_result(got, error, with_error);
  if (!ok) {
    platform_say(", expected ");
    say_result(want, want_error, with_error);
  }
  platform_say("\n");
}

char *runner_join(char *dst, const char *a, const char *b) {
  char *at = dst, *end = dst + RUNNER_PATH_ROOM - 1;
  while (*a && at < end) *at++ = *a++;
  while (*b && at < end) *at++ = *b++;
  *at = '\0';
  return dst;
}

void runner_ask(runner_get_size get_size, const char *path,
                struct runner_asked *a) {
  platform_set_error(kStale);
  a->got = get_size(path);
  a->error = platform_error();
  platform_set_error(kStale);
  a->has_own = platform_own_answer(path, &a->own, &a->own_error);
}

void runner_same_as_platform(const char *group, const char *what,
                             runner_get_size get_size, const char *path) {
  struct runner_asked a;
  runner_ask(get_size, path, &a);
  if (a.has_own)
    check_answer(group, what, a.got, a.error, a.own, a.own_error,
                 platform_reason_after_success);
  else
    runner_check(group, "no answer of the platform's own", 0, 1);
}

/* Each row's path, and what every call of it must give. */
static char g_paths[kCaseRowCount][RUNNER_PATH_ROOM];
static const char *g_path[kCaseRowCount];
static int32_t g_want[kCaseRowCount];
static long g_want_error[kCaseRowCount];
static int g_asked[kCaseRowCount]; /* here, by this user */

static int asked_here(const struct case_row *row) {
  const enum case_answer_kind kind = platform_answer(row)->kind;
  return kind != CASE_NOT_ASKED && kind != CASE_REFUSED;
}

/* A row's path under the root; NULL, the empty path and full ones as they
 * are. */
static void row_paths(const struct runner *r) {
  int i;
  for (i = 0; i < kCaseRowCount; ++i) {
    const char *p = kCaseRows[i].path;
    g_path[i] =
        !p || !p[0] || p[0] == '/' ? p : runner_join(g_paths[i], r->root, p);
  }
}

static void say_row(const struct case_row *row, const char *who, char *out) {
  static const char kLine[] = "line ";
  char digits[12], *at = digits + sizeof digits;
  unsigned line = (unsigned)row->line;
  *--at = '\0';
  do *--at = (char)('0' + line % 10);
  while (line /= 10);
  runner_join(out, kLine, at);
  runner_join(out, out, " ");
  runner_join(out, out, row->shown);
  if (who) runner_join(out, runner_join(out, out, ", "), who);
}

/* Every row, with a stale reason: GetSize's answer is the row's, and so is
 * the platform's own, where the row names a number; a folder's size and
 * the Windows search's first pick are the platform's own answer. */
static void rows(const struct runner *r, const char *group) {
  static char what[RUNNER_PATH_ROOM];
  int i;
  for (i = 0; i < kCaseRowCount; ++i) {
    const struct case_row *row = &kCaseRows[i];
    const struct case_answer *answer = platform_answer(row);
    struct runner_asked a;
    int32_t want = -1;
    long want_error = 0;
    if (!asked_here(row)) continue;
    if (row->forms == CASE_NOBODY) {
      if (!platform_ask_as_other_user(r->get_size, g_path[i], r->root, &a)) {
        say_row(row, "as an unprivileged user", what);
        runner_check(group, what, 0, 1);
        continue;
      }
    } else {
      runner_ask(r->get_size, g_path[i], &a);
    }
    if (answer->kind == CASE_SIZE) want = (int32_t)answer->value;
    if (answer->kind == CASE_ERROR) want_error = answer->value;
    if (answer->kind == CASE_DIR_SIZE || answer->kind == CASE_FIRST) {
      want = a.own;
      want_error = a.own_error;
    }
    say_row(row, 0, what);
    check_answer(group, what, a.got, a.error, want, want_error, 0);
    /* The row against the platform, and where a success leaves a reason
     * of the platform's own, that too. */
    if (a.has_own &&
        (answer->kind == CASE_SIZE || answer->kind == CASE_ERROR)) {
      say_row(row, platform_own_name, what);
      check_answer(group, what, a.own, a.own_error, want, want_error, 0);
    }
    if (a.has_own && platform_reason_after_success && a.got != -1) {
      say_row(row, "its reason", what);
      check_answer(group, what, a.got, a.error, a.own, a.own_error, 1);
    }
    g_asked[i] = row->forms != CASE_NOBODY;
    g_want[i] = want;
    g_want_error[i] = want_error;
  }
}

/* Every row this user asks, `rounds` times; failures counted, not said,
 * so that a thread with a small stack spends it on the calls alone. */
static runner_get_size g_get_size;
static int g_rounds;

static void all_rows(long *wrong) {
  int round, i;
  for (round = 0; round < g_rounds; ++round)
    for (i = 0; i < kCaseRowCount; ++i) {
      int32_t got;
      if (!g_asked[i]) continue;
      platform_set_error(kStale);
      got = g_get_size(g_path[i]);
      *wrong += !same(got, platform_error(), g_want[i], g_want_error[i], 0);
    }
}

static long on_threads(runner_get_size get_size, int count, int rounds,
                       size_t stack, int *started) {
  long wrong[kThreads] = {0}, all = 0;
  int i;
  g_get_size = get_size;
  g_rounds = rounds;
  *started = platform_run_threads(count, stack, all_rows, wrong);
  for (i = 0; i < count; ++i) all += wrong[i];
  return all;
}

static void threads(const struct runner *r, const char *group) {
  int started;
  runner_check(
      group, "wrong answers",
      on_threads(r->get_size, kThreads, platform_thread_rounds, 0, &started),
      0);
  runner_check(group, "started", started, kThreads);
}

static void small_stack(const struct runner *r, const char *group) {
  int started;
  const size_t stack = platform_small_stack();
  if (!stack) {
    platform_say("skip small stack: no thread smaller than the default\n");
    return;
  }
  runner_check(group, "every row on a small stack, wrong answers",
               on_threads(r->get_size, 1, 1, stack, &started), 0);
  runner_check(group, "started", started, 1);
}

/* Loads and unloads of a library of its own, each asking a row in turn:
 * no call must keep the library or anything of its alive. */
static void loads(const struct runner *r, const char *group) {
  enum { kLoads = 200 };
  void *module = platform_load(r->library);
  int i, tries, row = 0, all_ok = 1;
  runner_check(group, "load without a call", module != 0, 1);
  runner_check(group, "unload without a call",
               module && platform_unload(module), 1);
  if (platform_is_loaded(r->library) >= 0)
    runner_check(group, "unloaded", platform_is_loaded(r->library), 0);
  for (i = 0; i < kLoads; ++i) {
    runner_get_size get_size;
    module = platform_load(r->library);
    get_size = module ? platform_find(module) : 0;
    for (tries = 0; !g_asked[row] && tries < kCaseRowCount; ++tries)
      row = (row + 1) % kCaseRowCount;
    if (get_size && g_asked[row]) {
      int32_t got;
      platform_set_error(kStale);
      got = get_size(g_path[row]);
      all_ok &= same(got, platform_error(), g_want[row], g_want_error[row], 0);
    }
    row = (row + 1) % kCaseRowCount;
    if (!get_size || !platform_unload(module)) all_ok = 0;
  }
  runner_check(group, "200 loads, unloads and calls", all_ok, 1);
}

static const struct runner_group kGroups[] = {
    {"rows", rows},
    {"threads", threads},
    {"small stack", small_stack},
};

/* A group, and the count of what is open before and after it. */
static void run(const struct runner *r, const struct runner_group *g) {
  static char what[RUNNER_PATH_ROOM];
  const long before = platform_resources();
  g->run(r, g->name);
  runner_join(what, platform_resources_name, " left open");
  runner_check(g->name, what, platform_resources() - before, 0);
}

static int make_fixture(struct runner *r, int make) {
  static char path[RUNNER_PATH_ROOM];
  int i, ok = 1;
  if (make) {
    for (i = 0; i < kCaseFixtureCount; ++i)
      if (kCaseFixture[i].makers & platform_maker)
        ok &= platform_make(runner_join(path, r->root, kCaseFixture[i].name),
                            &kCaseFixture[i]);
  } else {
    for (i = kCaseFixtureCount; i-- > 0;)
      if (kCaseFixture[i].makers & platform_maker)
        ok &= platform_unmake(runner_join(path, r->root, kCaseFixture[i].name),
                              &kCaseFixture[i]);
  }
  return ok;
}

static int tables(const char *library) {
  static struct runner r;
  static const struct runner_group kLoads = {"loads", loads};
  int i;
  r.library = library;
  runner_check("fixture", "root", platform_make_root(r.root), 1);
  if (g_failed) {
    platform_say("FAILED\n");
    return g_failed;
  }
  runner_check("fixture", "made", make_fixture(&r, 1), 1);
  row_paths(&r);
  runner_check("resources", platform_resources_name, platform_resources() > 0,
               1);
  /* The rows first, with a library loaded for them alone, so that the
   * other groups know each answer; unloaded again before "loads". */
  if (!(r.module = platform_load(library)) ||
      !(r.get_size = platform_find(r.module))) {
    runner_check("load", r.library, 0, 1);
  } else {
    run(&r, &kGroups[0]);
    if (platform_loads) {
      platform_unload(r.module);
      run(&r, &kLoads);
      r.module = platform_load(library);
      r.get_size = r.module ? platform_find(r.module) : 0;
    }
    if (r.get_size) {
      /* A first round, so that what the system keeps for threads it keeps
       * before the count. */
      on_threads(r.get_size, kThreads, 1, 0, &i);
      for (i = 1; i < (int)(sizeof kGroups / sizeof kGroups[0]); ++i)
        run(&r, &kGroups[i]);
      for (i = 0; i < platform_group_count; ++i) run(&r, &platform_groups[i]);
    }
    if (r.module && platform_loads) platform_unload(r.module);
  }
  runner_check("fixture", "removed",
               make_fixture(&r, 0) && platform_remove_root(r.root), 1);
  platform_say(g_failed ? "FAILED\n" : "all passed\n");
  return g_failed;
}

int runner_main(const char *library, char *const *paths, int count) {
  void *module;
  runner_get_size get_size;
  int i;
  if (!count) return tables(library);
  module = platform_load(library);
  get_size = module ? platform_find(module) : 0;
  if (!get_size) return 3;
  for (i = 0; i < count; ++i) {
    runner_say_int(get_size(paths[i]));
    platform_say("  ");
    platform_say(paths[i]);
    platform_say("\n");
  }
  return 0;
}
