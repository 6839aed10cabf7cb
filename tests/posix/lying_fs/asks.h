/* The questions asked of the hostile tree (tree.h) and their answers:
 * asked of the FUSE mount that serves it by host.c, and of the same rows
 * served through the fault-injection layer by vanishing_match_test.cpp. */
#ifndef LYING_FS_ASKS_H
#define LYING_FS_ASKS_H

#include <errno.h>
#include <stdint.h>

#include "tree.h"

/* errno before each call: stale, so no -1 may leave it behind. */
enum { kStale = 4242 };

enum expect {
  EXACT,     /* `want`, and after -1 errno `err` */
  EITHER,    /* `want` or `or_else` */
  AS_LISTED, /* `want` where the kernel lists the folder, else -1 with the
              * errno of the C library's own read of it */
  CANCELLED, /* the call's thread cancelled while the folder is open: it
              * ends at its next cancellation point, and `want` (0)
              * descriptors more than before are open */
};

struct lying_ask {
  const char *path;   /* under the mount */
  unsigned long_name; /* a last component of that many LONG_NAME_BYTEs */
  enum expect how;
  int32_t want;
  int err;
  int32_t or_else;
};

static const struct lying_ask kAsks[] = {
    /* Names no local file system holds are never candidates; the others
     * still are. */
    {"long255/*", 0, EXACT, 255, 0},
    {"long255/", 255, EXACT, 255, 0},
    {"long256/*", 0, EXACT, 5, 0},
    {"long256/", 256, EXACT, 256, 0}, /* FUSE looks up names past 255 */
    {"long300/*", 0, EXACT, 5, 0},
    {"long1024/*", 0, EXACT, 5, 0},
    /* Kernels before 6.14 or so refuse a FUSE name over 1024 bytes. */
    {"long1025/*", 0, AS_LISTED, 5, 0},
    {"long_only/*", 0, EXACT, -1, ENOENT},
    {"nul/*z", 0, EXACT, 222, 0}, /* not b, listed as "b\0zzzzzz" too */
    /* -2 from 4 GiB - 2 up; the kernel refuses a size past INT64_MAX. */
    {"sizes/4g-3", 0, EXACT, -3, 0},
    {"sizes/4g-2", 0, EXACT, -2, 0},
    {"sizes/4g-1", 0, EXACT, -2, 0},
    {"sizes/4g", 0, EXACT, -2, 0},
    {"sizes/8e-1", 0, EXACT, -2, 0},
    {"sizes/8e", 0, EXACT, -1, EIO},
    {"sizes/4g-*", 0, EXACT, -2, 0},
    {"sizes/8e*", 0, EXACT, -1, EIO},
    /* Listed, but not found: the next match, or that lookup's error. */
    {"gone/*", 0, EXACT, 5, 0},
    {"gone/a.gone", 0, EXACT, -1, ENOENT},
    {"gone_only/*", 0, EXACT, -1, ENOENT},
    {"failing/*", 0, EXACT, -1, EIO},
    {"failing/a.eio", 0, EXACT, -1, EIO},
    /* A lookup interrupted every time ends the call, after a few tries. */
    {"eintr/*", 0, EXACT, -1, EINTR},
    {"eintr/a.eintr", 0, EXACT, -1, EINTR},
    /* Every winner gone before its lookup, a new one each read, larger or
     * smaller than the last: z.dat stays, and is found. */
    {"churn_up/*", 0, EXACT, 7, 0},
    {"churn_down/*", 0, EXACT, 7, 0},
    /* f0, or f1 from a read that left f0 out */
    {"rotating/*", 0, EITHER, 10, 0, 11},
    {"rotating/f?", 0, EITHER, 10, 0, 11},
    {"rotating/f2", 0, EXACT, 12, 0},
    /* However many smaller listed names are never found. */
    {"phantoms/*", 0, EXACT, 5, 0},
    {"phantoms/b*", 0, EXACT, 5, 0},
    /* A link whose target is there but out of reach fails the search. */
    {"links/to_eio", 0, EXACT, -1, EIO},
    {"links/to_ei?", 0, EXACT, -1, EIO},
    {"slow/*", 0, CANCELLED, 0, 0},
};
enum { kAskCount = sizeof kAsks / sizeof kAsks[0] };

#endif
