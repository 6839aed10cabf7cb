/* The tree the lying file system serves, shared by the server and the host
 * that checks the library against it. Each hostile entry sits in a folder
 * of its own beside at most one sound file, so that every answer shows one
 * fault. */
#ifndef LYING_FS_TREE_H
#define LYING_FS_TREE_H

#include <stddef.h>
#include <stdint.h>

/* A name of this many bytes, all 'a', so that it sorts before b.dat and is
 * the one a search would copy. */
#define LONG_NAME_BYTE 'a'
#define LONG(n) NULL, n

enum lying_kind {
  SOUND,       /* listed, found by its lookup */
  GONE,        /* listed, its lookup fails with ENOENT */
  FAILING,     /* listed, its lookup fails with EIO */
  INTERRUPTED, /* listed, its lookup fails with EINTR, every time */
  CHURN_UP,    /* a new name each read, larger than the last; never found */
  CHURN_DOWN,  /* the same, smaller than the last */
  ROTATING,    /* a folder read lists all but one of these, the left-out one
                * and the order turning with every read */
  SLOW,        /* listed, found; each read of its folder takes a second */
  LINK         /* a symbolic link to `target` */
};

struct lying_file {
  const char *dir;
  const char *name; /* NULL: a long name of `len` bytes */
  unsigned len;     /* 0: strlen(name); else the bytes, NULs included */
  uint64_t size;
  enum lying_kind kind;
  const char *target; /* LINK's */
};

static const struct lying_file kLyingTree[] = {
    {"long255", LONG(255), 255, SOUND},
    {"long255", "b.dat", 0, 5, SOUND},
    {"long256", LONG(256), 256, SOUND},
    {"long256", "b.dat", 0, 5, SOUND},
    {"long300", LONG(300), 300, SOUND},
    {"long300", "b.dat", 0, 5, SOUND},
    {"long1024", LONG(1024), 1024, SOUND},
    {"long1024", "b.dat", 0, 5, SOUND},
    {"long1025", LONG(1025), 1025, SOUND}, /* past what the kernel passes */
    {"long1025", "b.dat", 0, 5, SOUND},
    {"long_only", LONG(300), 300, SOUND},
    {"nul", "b", 0, 111, SOUND},
    {"nul", "b\0zzzzzz", 8, 333, SOUND},
    {"nul", "c_z", 0, 222, SOUND},
    {"sizes", "4g-3", 0, 0xFFFFFFFDull, SOUND},
    {"sizes", "4g-2", 0, 0xFFFFFFFEull, SOUND},
    {"sizes", "4g-1", 0, 0xFFFFFFFFull, SOUND},
    {"sizes", "4g", 0, 0x100000000ull, SOUND},
    {"sizes", "8e-1", 0, 0x7FFFFFFFFFFFFFFFull, SOUND},
    {"sizes", "8e", 0, 0x8000000000000000ull, SOUND},
    {"gone", "a.gone", 0, 9, GONE},
    {"gone", "b.dat", 0, 5, SOUND},
    {"gone_only", "a.gone", 0, 9, GONE},
    {"failing", "a.eio", 0, 9, FAILING},
    {"failing", "b.dat", 0, 5, SOUND},
    /* EINTR from the file system itself, with no signal anywhere. */
    {"eintr", "a.eintr", 0, 9, INTERRUPTED},
    {"eintr", "b.dat", 0, 5, SOUND},
    {"churn_up", "a", 0, 9, CHURN_UP},
    {"churn_up", "z.dat", 0, 7, SOUND},
    {"churn_down", "a", 0, 9, CHURN_DOWN},
    {"churn_down", "z.dat", 0, 7, SOUND},
    {"rotating", "f0", 0, 10, ROTATING},
    {"rotating", "f1", 0, 11, ROTATING},
    {"rotating", "f2", 0, 12, ROTATING},
    {"rotating", "f3", 0, 13, ROTATING},
    /* Listed names that are never found, before one that is. */
    {"phantoms", "a00", 0, 9, GONE},
    {"phantoms", "a01", 0, 9, GONE},
    {"phantoms", "a02", 0, 9, GONE},
    {"phantoms", "a03", 0, 9, GONE},
    {"phantoms", "a04", 0, 9, GONE},
    {"phantoms", "a05", 0, 9, GONE},
    {"phantoms", "a06", 0, 9, GONE},
    {"phantoms", "a07", 0, 9, GONE},
    {"phantoms", "a08", 0, 9, GONE},
    {"phantoms", "a09", 0, 9, GONE},
    {"phantoms", "a10", 0, 9, GONE},
    {"phantoms", "a11", 0, 9, GONE},
    {"phantoms", "b.dat", 0, 5, SOUND},
    {"slow", "b.dat", 0, 5, SLOW},
    /* A link whose target is there but fails its lookup. */
    {"links", "to_eio", 0, 0, LINK, "../failing/a.eio"},
};
enum { kLyingTreeCount = sizeof kLyingTree / sizeof kLyingTree[0] };

#endif
