/* A FUSE file system that serves tree.h: names no local file system takes
 * (longer than NAME_MAX, NUL inside), sizes at and past 4 GiB and the top
 * of off_t, entries listed but not found, listings that change with every
 * read. Its directory records are written here byte by byte, since
 * libfuse's own helper measures names with strlen.
 *   lying_fs MOUNTPOINT PID
 * serves in the foreground until unmounted, signalled, or until process PID
 * (the test driver) ends; "ready" goes to descriptor 3, when open, once
 * the kernel has connected. The mount is made with auto_unmount, so it goes
 * with this process however that ends. */
#define _GNU_SOURCE
#define FUSE_USE_VERSION 34
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse_lowlevel.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/pidfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tree.h"

enum { kRootIno = 1, kFirstDirIno = 2, kFirstFileIno = 1000 };
static int g_ready_fd = -1; /* descriptor 3, when it came open */

static char g_long_name[1025];
static uint64_t g_reads; /* folder reads from their start, all folders */

static const char *dir_name(fuse_ino_t ino) {
  return ino >= kFirstDirIno && ino < kFirstDirIno + kLyingTreeCount
             ? kLyingTree[ino - kFirstDirIno].dir
             : NULL;
}

/* A folder's inode: that of its first file's row. */
static fuse_ino_t dir_ino(const char *name) {
  int i;
  for (i = 0; i < kLyingTreeCount; ++i)
    if (strcmp(kLyingTree[i].dir, name) == 0) return kFirstDirIno + i;
  return 0;
}

static const char *file_name(const struct lying_file *f, size_t *len) {
  *len = f->name ? (f->len ? f->len : strlen(f->name)) : f->len;
  return f->name ? f->name : g_long_name;
}

static void fill_stat(fuse_ino_t ino, struct stat *st) {
  memset(st, 0, sizeof *st);
  st->st_ino = ino;
  if (ino >= kFirstFileIno) {
    const struct lying_file *f = &kLyingTree[ino - kFirstFileIno];
    st->st_mode = S_IFREG | 0444;
    st->st_nlink = 1;
    /* Past INT64_MAX on purpose: what the kernel makes of it is measured. */
    st->st_size = (off_t)f->size;
    if (f->kind == LINK) {
      st->st_mode = S_IFLNK | 0777;
      st->st_size = (off_t)strlen(f->target);
    }
  } else {
    st->st_mode = S_IFDIR | 0555;
    st->st_nlink = 2;
  }
}

static void reply_entry(fuse_req_t req, fuse_ino_t ino) {
  struct fuse_entry_param e;
  memset(&e, 0, sizeof e);
  e.ino = ino;
  fill_stat(ino, &e.attr); /* no timeouts: every call asks again */
  fuse_reply_entry(req, &e);
}

static void on_lookup(fuse_req_t req, fuse_ino_t parent, const char *name) {
  const char *dir = dir_name(parent);
  const size_t len = strlen(name);
  int i;
  if (parent == kRootIno) {
    const fuse_ino_t ino = dir_ino(name);
    if (ino)
      reply_entry(req, ino);
    else
      fuse_reply_err(req, ENOENT);
    return;
  }
  for (i = 0; dir && i < kLyingTreeCount; ++i) {
    const struct lying_file *f = &kLyingTree[i];
    size_t flen;
    const char *fname = file_name(f, &flen);
    if (strcmp(f->dir, dir) != 0 || f->kind == CHURN_UP ||
        f->kind == CHURN_DOWN || flen != len || memcmp(fname, name, len) != 0)
      continue;
    if (f->kind == GONE)
      fuse_reply_err(req, ENOENT);
    else if (f->kind == FAILING)
      fuse_reply_err(req, EIO);
    else if (f->kind == INTERRUPTED)
      fuse_reply_err(req, EINTR);
    else
      reply_entry(req, kFirstFileIno + i);
    return;
  }
  fuse_reply_err(req, ENOENT);
}

static void on_readlink(fuse_req_t req, fuse_ino_t ino) {
  if (ino >= kFirstFileIno && kLyingTree[ino - kFirstFileIno].kind == LINK)
    fuse_reply_readlink(req, kLyingTree[ino - kFirstFileIno].target);
  else
    fuse_reply_err(req, EINVAL);
}

static void on_getattr(fuse_req_t req, fuse_ino_t ino,
                       struct fuse_file_info *fi) {
  struct stat st;
  (void)fi;
  fill_stat(ino, &st);
  fuse_reply_attr(req, &st, 0);
}

/* One entry of a listing. */
struct listed {
  const char *name;
  size_t len;
  fuse_ino_t ino;
  unsigned type;
};

/* The listing of folder `ino` at read `gen`; the same for the same read,
 * so that a read continued at an offset goes on where it stopped. */
static int make_listing(fuse_ino_t ino, uint64_t gen, struct listed *out,
                        char *churn, size_t churn_size) {
  const struct lying_file *rot[kLyingTreeCount];
  int n = 0, rotating = 0, i;
  out[n++] = (struct listed){".", 1, ino, DT_DIR};
  out[n++] = (struct listed){"..", 2, kRootIno, DT_DIR};
  if (ino == kRootIno) {
    for (i = 0; i < kLyingTreeCount; ++i)
      if (dir_ino(kLyingTree[i].dir) == (fuse_ino_t)(kFirstDirIno + i))
        out[n++] = (struct listed){kLyingTree[i].dir, strlen(kLyingTree[i].dir),
                                   kFirstDirIno + i, DT_DIR};
    return n;
  }
  for (i = 0; i < kLyingTreeCount; ++i) {
    const struct lying_file *f = &kLyingTree[i];
    if (strcmp(f->dir, dir_name(ino)) != 0) continue;
    if (f->kind == ROTATING) {
      rot[rotating++] = f;
    } else if (f->kind == CHURN_UP || f->kind == CHURN_DOWN) {
      /* Fixed width, so that byte order is number order. */
      const int len = snprintf(
          churn, churn_size, "%s%020llu", f->name,
          (unsigned long long)(f->kind == CHURN_UP ? gen : UINT64_MAX - gen));
      out[n++] = (struct listed){churn, (size_t)len, kFirstFileIno + i, DT_REG};
    } else {
      size_t len;
      const char *name = file_name(f, &len);
      out[n++] = (struct listed){name, len, kFirstFileIno + i,
                                 f->kind == LINK ? DT_LNK : DT_REG};
    }
  }
  for (i = 1; i < rotating; ++i) {
    const struct lying_file *f = rot[(gen + i) % rotating];
    out[n++] =
        (struct listed){f->name, strlen(f->name),
                        kFirstFileIno + (fuse_ino_t)(f - kLyingTree), DT_REG};
  }
  return n;
}

/* The kernel's directory record: header, name, padding to 8 bytes. */
struct wire_dirent {
  uint64_t ino;
  uint64_t off;
  uint32_t namelen;
  uint32_t type;
};

/* An offset names the read and the entry after which the next one starts. */
static void on_readdir(fuse_req_t req, fuse_ino_t ino, size_t size, off_t off,
                       struct fuse_file_info *fi) {
  struct listed list[kLyingTreeCount + 2];
  char churn[64];
  char buf[8192];
  const uint64_t gen = off == 0 ? ++g_reads : (uint64_t)off >> 8;
  size_t used = 0;
  int n, i;
  (void)fi;
  if (ino != kRootIno && !dir_name(ino)) {
    fuse_reply_err(req, ENOTDIR);
    return;
  }
  if (size > sizeof buf) size = sizeof buf;
  n = make_listing(ino, gen, list, churn, sizeof churn);
  /* A slow folder's first read, long enough for a caller to act meanwhile. */
  if (off == 0 && ino != kRootIno && n > 2 &&
      kLyingTree[list[2].ino - kFirstFileIno].kind == SLOW)
    sleep(1);
  for (i = (int)(off & 0xFF); i < n; ++i) {
    const size_t rec = (sizeof(struct wire_dirent) + list[i].len + 7) & ~7ul;
    struct wire_dirent d = {list[i].ino, gen << 8 | (uint64_t)(i + 1),
                            (uint32_t)list[i].len, list[i].type};
    if (used + rec > size) break;
    memset(buf + used, 0, rec);
    memcpy(buf + used, &d, sizeof d);
    memcpy(buf + used + sizeof d, list[i].name, list[i].len);
    used += rec;
  }
  fuse_reply_buf(req, buf, used);
}

static void on_init(void *userdata, struct fuse_conn_info *conn) {
  (void)userdata;
  /* Plain reads only, whose records are the ones written here. */
  conn->want &= ~(FUSE_CAP_READDIRPLUS | FUSE_CAP_READDIRPLUS_AUTO);
  if (g_ready_fd >= 0 && write(g_ready_fd, "ready\n", 6) == 6)
    close(g_ready_fd);
}

static const struct fuse_lowlevel_ops kOps = {
    .init = on_init,
    .lookup = on_lookup,
    .getattr = on_getattr,
    .readdir = on_readdir,
    .readlink = on_readlink,
};

/* Ends the server when the driver that started it ends, so that a driver
 * killed before its clean-up leaves no mount behind. */
static void *watch_driver(void *arg) {
  const int fd = pidfd_open(*(pid_t *)arg, 0);
  struct pollfd p = {fd, POLLIN, 0};
  if (fd >= 0)
    while (poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
  kill(getpid(), SIGTERM);
  return NULL;
}

int main(int argc, char **argv) {
  char *fuse_argv[] = {argv[0], "-o", "auto_unmount,fsname=lying_fs", NULL};
  struct fuse_args args = FUSE_ARGS_INIT(3, fuse_argv);
  struct fuse_session *se;
  pthread_t watcher;
  sigset_t all, old;
  pid_t driver;
  int status = 1;
  if (argc != 3) {
    fprintf(stderr, "usage: %s MOUNTPOINT PID\n", argv[0]);
    return 2;
  }
  driver = (pid_t)atoi(argv[2]);
  memset(g_long_name, LONG_NAME_BYTE, sizeof g_long_name);
  /* Taken now, before the session's own descriptors could take 3;
   * fusermount3, left running for auto_unmount, must not keep it open. */
  if (fcntl(3, F_SETFD, FD_CLOEXEC) == 0) g_ready_fd = 3;

  se = fuse_session_new(&args, &kOps, sizeof kOps, NULL);
  if (!se) return 1;
  if (fuse_set_signal_handlers(se) == 0) {
    if (fuse_session_mount(se, argv[1]) == 0) {
      /* Signals go to the loop's thread, whose read they interrupt. */
      sigfillset(&all);
      pthread_sigmask(SIG_BLOCK, &all, &old);
      pthread_create(&watcher, NULL, watch_driver, &driver);
      pthread_sigmask(SIG_SETMASK, &old, NULL);
      status = fuse_session_loop(se) < 0;
      fuse_session_unmount(se);
    }
    fuse_remove_signal_handlers(se);
  }
  fuse_session_destroy(se);
  return status;
}
