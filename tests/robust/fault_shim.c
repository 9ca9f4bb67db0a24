// A fault shim, preloaded into the game (LD_PRELOAD): one file operation on
// one named file fails with a chosen error, the way a full disk, a flaky
// drive or a busy system would make it fail.
//
// DROPHAVEN_FAULT="OP NAME ERROR [NTH]"
//   OP     open, read, write, close, fstat, lseek, fsync, fchmod, ftruncate,
//          flock, stat, lstat, readlink, rename, link, unlink
//   NAME   the file's name as the game spells it (no folder); a trailing "*"
//          matches every name that starts so. Descriptor operations match
//          the name the descriptor was opened with; rename and link match
//          either name.
//   ERROR  EIO, ENOSPC, EACCES, ... (see ErrorNames), or EOF: a read that
//          finds the end of the file.
//   NTH    fail only the NTH matching call (1 is the first); 0 or none: all.
//
// Each injected failure is noted on standard error as
// "drophaven-fault: OP NAME ERROR", so a test can tell that its fault hit.
// Built without the sanitizers: under them the game runs with
// ASAN_OPTIONS=verify_asan_link_order=0.
#define _GNU_SOURCE
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

enum { MaxDescriptors = 1024, MaxName = 128 };

static struct {
  int Ready, Armed;
  char Op[16], Name[MaxName], ErrorName[16];
  int Error, Nth, Seen;
} Fault;

// The name each open descriptor was opened with.
static char Names[MaxDescriptors][MaxName];

static const struct {
  const char* Name;
  int Value;
} ErrorNames[] = {
    {"EIO", EIO},       {"ENOSPC", ENOSPC}, {"EACCES", EACCES}, {"EPERM", EPERM},
    {"EMFILE", EMFILE}, {"ENFILE", ENFILE}, {"ENOMEM", ENOMEM}, {"EINTR", EINTR},
    {"EROFS", EROFS},   {"EDQUOT", EDQUOT}, {"EFBIG", EFBIG},   {"ENOENT", ENOENT},
    {"EBADF", EBADF},   {"EAGAIN", EAGAIN}, {"ENOLCK", ENOLCK}, {"EXDEV", EXDEV},
    {"EOF", 0},
};

static void Setup(void) {
  if (Fault.Ready) return;
  Fault.Ready = 1;
  const char* wanted = getenv("DROPHAVEN_FAULT");
  if (wanted == NULL) return;
  Fault.Nth = 0;
  if (sscanf(wanted, "%15s %127s %15s %d", Fault.Op, Fault.Name, Fault.ErrorName, &Fault.Nth) < 3) {
    fprintf(stderr, "drophaven-fault: cannot read DROPHAVEN_FAULT=\"%s\"\n", wanted);
    abort();
  }
  for (size_t i = 0; i < sizeof ErrorNames / sizeof ErrorNames[0]; ++i)
    if (strcmp(ErrorNames[i].Name, Fault.ErrorName) == 0) {
      Fault.Error = ErrorNames[i].Value;
      Fault.Armed = 1;
    }
  if (!Fault.Armed) {
    fprintf(stderr, "drophaven-fault: unknown error %s\n", Fault.ErrorName);
    abort();
  }
}

static const char* BaseName(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash != NULL ? slash + 1 : path;
}

static int NameMatches(const char* path) {
  if (path == NULL) return 0;
  const char* name = BaseName(path);
  size_t length = strlen(Fault.Name);
  if (length > 0 && Fault.Name[length - 1] == '*') return strncmp(name, Fault.Name, length - 1) == 0;
  return strcmp(name, Fault.Name) == 0;
}

// Whether this call of op on the file called path is the one to fail; when
// it is, errno is set (EOF leaves it alone).
static int Fails(const char* op, const char* path) {
  Setup();
  if (!Fault.Armed || strcmp(op, Fault.Op) != 0 || !NameMatches(path)) return 0;
  ++Fault.Seen;
  if (Fault.Nth != 0 && Fault.Seen != Fault.Nth) return 0;
  fprintf(stderr, "drophaven-fault: %s %s %s\n", op, BaseName(path), Fault.ErrorName);
  if (Fault.Error != 0) errno = Fault.Error;
  return 1;
}

static const char* NameOf(int fd) {
  return fd >= 0 && fd < MaxDescriptors && Names[fd][0] != '\0' ? Names[fd] : NULL;
}

static int Remember(int fd, const char* path) {
  if (fd >= 0 && fd < MaxDescriptors) {
    strncpy(Names[fd], BaseName(path), MaxName - 1);
    Names[fd][MaxName - 1] = '\0';
  }
  return fd;
}

#define REAL(name, type) ((type)dlsym(RTLD_NEXT, name))

static int Open(const char* symbol, const char* path, int flags, mode_t mode) {
  if (Fails("open", path)) return -1;
  return Remember(REAL(symbol, int (*)(const char*, int, ...))(path, flags, mode), path);
}

static int OpenAt(const char* symbol, int dir, const char* path, int flags, mode_t mode) {
  if (Fails("open", path)) return -1;
  return Remember(REAL(symbol, int (*)(int, const char*, int, ...))(dir, path, flags, mode), path);
}

static mode_t ModeArgument(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? (mode_t)va_arg(args, int) : 0;
}

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return Open("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return Open("open64", path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return OpenAt("openat", dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = ModeArgument(flags, args);
  va_end(args);
  return OpenAt("openat64", dir, path, flags, mode);
}

ssize_t read(int fd, void* buffer, size_t count) {
  if (Fails("read", NameOf(fd))) return Fault.Error == 0 ? 0 : -1;
  return REAL("read", ssize_t (*)(int, void*, size_t))(fd, buffer, count);
}

ssize_t write(int fd, const void* buffer, size_t count) {
  if (Fails("write", NameOf(fd))) return -1;
  return REAL("write", ssize_t (*)(int, const void*, size_t))(fd, buffer, count);
}

int close(int fd) {
  // The descriptor is gone even when close reports an error, as on Linux.
  int failed = Fails("close", NameOf(fd));
  int error = errno;
  if (fd >= 0 && fd < MaxDescriptors) Names[fd][0] = '\0';
  int result = REAL("close", int (*)(int))(fd);
  if (!failed) return result;
  errno = error;
  return -1;
}

int fstat(int fd, struct stat* info) {
  if (Fails("fstat", NameOf(fd))) return -1;
  return REAL("fstat", int (*)(int, struct stat*))(fd, info);
}

int fstat64(int fd, struct stat64* info) {
  if (Fails("fstat", NameOf(fd))) return -1;
  return REAL("fstat64", int (*)(int, struct stat64*))(fd, info);
}

off_t lseek(int fd, off_t offset, int whence) {
  if (Fails("lseek", NameOf(fd))) return -1;
  return REAL("lseek", off_t (*)(int, off_t, int))(fd, offset, whence);
}

off64_t lseek64(int fd, off64_t offset, int whence) {
  if (Fails("lseek", NameOf(fd))) return -1;
  return REAL("lseek64", off64_t (*)(int, off64_t, int))(fd, offset, whence);
}

int fsync(int fd) {
  if (Fails("fsync", NameOf(fd))) return -1;
  return REAL("fsync", int (*)(int))(fd);
}

int fchmod(int fd, mode_t mode) {
  if (Fails("fchmod", NameOf(fd))) return -1;
  return REAL("fchmod", int (*)(int, mode_t))(fd, mode);
}

int ftruncate(int fd, off_t length) {
  if (Fails("ftruncate", NameOf(fd))) return -1;
  return REAL("ftruncate", int (*)(int, off_t))(fd, length);
}

int flock(int fd, int operation) {
  if (Fails("flock", NameOf(fd))) return -1;
  return REAL("flock", int (*)(int, int))(fd, operation);
}

int stat(const char* path, struct stat* info) {
  if (Fails("stat", path)) return -1;
  return REAL("stat", int (*)(const char*, struct stat*))(path, info);
}

int stat64(const char* path, struct stat64* info) {
  if (Fails("stat", path)) return -1;
  return REAL("stat64", int (*)(const char*, struct stat64*))(path, info);
}

int lstat(const char* path, struct stat* info) {
  if (Fails("lstat", path)) return -1;
  return REAL("lstat", int (*)(const char*, struct stat*))(path, info);
}

int lstat64(const char* path, struct stat64* info) {
  if (Fails("lstat", path)) return -1;
  return REAL("lstat64", int (*)(const char*, struct stat64*))(path, info);
}

ssize_t readlink(const char* path, char* buffer, size_t size) {
  if (Fails("readlink", path)) return -1;
  return REAL("readlink", ssize_t (*)(const char*, char*, size_t))(path, buffer, size);
}

int rename(const char* from, const char* to) {
  if (Fails("rename", from) || Fails("rename", to)) return -1;
  return REAL("rename", int (*)(const char*, const char*))(from, to);
}

int link(const char* from, const char* to) {
  if (Fails("link", from) || Fails("link", to)) return -1;
  return REAL("link", int (*)(const char*, const char*))(from, to);
}

int unlink(const char* path) {
  if (Fails("unlink", path)) return -1;
  return REAL("unlink", int (*)(const char*))(path);
}
