// The data files' system calls on a POSIX system.
#include "files/file_io.h"
#include "files/output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Interrupted opens are tried again, but not for ever.
constexpr int OpenTries = 8;
// Links followed before a chain counts as a loop, as the system counts.
constexpr int MaxLinks = 40;

// The cast comes before the multiplication so that it is done in 64 bits even where time_t is
// narrower.
int64_t Nanoseconds(const struct timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FileStamp StampFrom(const struct stat& info) {
  return {info.st_size, Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
}

// An inode number is unique only within its device, so both have to match.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

// lstat looks at the name itself, so a link put there does not count even if it leads to the open
// file.
bool NameIsOpenFile(const char* name, int fd) {
  struct stat open, named;
  return fstat(fd, &open) == 0 && S_ISREG(open.st_mode) && lstat(name, &named) == 0 &&
         SameFile(open, named);
}

namespace {

// The mask can only be read by setting another, so it is put back at once. A mask of 022 gives
// 0644.
mode_t NewFilePermissions() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// A rename that refuses to replace, or where the system has none, one after
// a look whether the name is free.
int MoveWithoutReplacing(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  // EINVAL comes from a file system that does not know the flag, ENOSYS from a kernel without the
  // call; both go on to the plain rename. Other errors, EEXIST among them, are the answer.
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  if (NameTaken(to)) return EEXIST;
  return rename(from, to) != 0 ? errno : 0;
}

}  // namespace

int CreateFileNew(const char* name, int& fd) {
  // O_EXCL makes the check and the creation one step, so two games cannot both create the same
  // name.
  fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  return fd < 0 ? errno : 0;
}

// The file is not truncated here, since a running game may still be writing it; EmptyTakenFile
// does that once the lock is held.
int OpenFileToTakeOver(const char* name, int& fd) {
  fd = open(name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  return fd < 0 ? errno : 0;
}

// For reading, or for writing where the file is write-only like the
// player's settings.
int OpenFileToTryLock(const char* name, int& fd) {
  fd = open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = open(name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  return fd < 0 ? errno : 0;
}

// LOCK_NB answers at once instead of waiting until the other game has finished its save.
LockAnswer LockNewFile(int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return LockAnswer::Taken;
  return errno == EWOULDBLOCK ? LockAnswer::HeldByAnotherGame : LockAnswer::NoLocksHere;
}

// The mode given to open counts only for files it creates, so a file taken over needs its
// permissions set here.
int EmptyTakenFile(int fd) {
  if (ftruncate(fd, 0) != 0 || fchmod(fd, NewFilePermissions()) != 0) return errno;
  return 0;
}

// A flock lock belongs to the open file that both descriptors share, so it lasts until the second
// is closed too. Opening the name again would give a handle without the lock.
int SecondHandle(int fd, int& second) {
  second = dup(fd);
  return second < 0 ? errno : 0;
}

void RemoveName(const char* name) { unlink(name); }

void CloseQuietly(int fd) { close(fd); }

int OpenForReading(const char* name, int& error, FileStamp* stamp) {
  error = 0;
  // O_NONBLOCK so that a pipe of that name cannot hang the program; it is
  // refused below anyway and means nothing for a regular file.
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < OpenTries; ++tries) {
    fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Only an interrupted open goes round again; after the last try EINTR itself is reported.
    if (fd < 0 && errno != EINTR) break;
  }
  if (fd < 0) {
    error = errno;
    return -1;
  }
  struct stat info;
  // The checks ask the descriptor, not the name, so they hold for the very file that will be read.
  if (fstat(fd, &info) != 0) {
    // Saved before close, which may change errno.
    error = errno;
    close(fd);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : NotRegularFile;
    close(fd);
    return -1;
  }
  if (stamp != nullptr) *stamp = StampFrom(info);
  return fd;
}

int StampOf(int fd, FileStamp& stamp) {
  struct stat info;
  if (fstat(fd, &info) != 0) return errno;
  stamp = StampFrom(info);
  return 0;
}

// read may give less than asked for, so it is repeated until the count is full. The end of the
// file is no error: asking 10 bytes of a 6-byte file returns 6 with error 0, which is how
// ReadExactly tells a short file from a refused read.
size_t ReadFully(int fd, void* buffer, size_t count, int& error) {
  error = 0;
  auto* bytes = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < count) {
    ssize_t got = read(fd, bytes + done, count - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

int FileSize(int fd, int64_t& size) {
  struct stat info;
  if (fstat(fd, &info) != 0) return errno;
  size = info.st_size;
  return 0;
}

int SeekTo(int fd, int64_t offset) { return lseek(fd, offset, SEEK_SET) < 0 ? errno : 0; }

int64_t SkipHole(int fd, int64_t offset) {
#ifdef SEEK_DATA
  // Inside data this gives offset itself; the file position moves along with the answer.
  const off_t data = lseek(fd, offset, SEEK_DATA);
  if (data >= 0) return data;
  // Nothing but a hole up to the end.
  if (errno == ENXIO) {
    const off_t end = lseek(fd, 0, SEEK_END);
    if (end >= 0) return end;
    // Puts the position back, so that it agrees with the offset returned below.
    lseek(fd, offset, SEEK_SET);
  }
#else
  (void)fd;
#endif
  return offset;
}

size_t WriteFully(int fd, const void* buffer, size_t count, int& error) {
  error = 0;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  size_t done = 0;
  while (done < count) {
    ssize_t put = write(fd, bytes + done, count - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    // Without this a write that makes no progress would loop for ever.
    if (put == 0) {
      error = ENOSPC;
      break;
    }
    done += static_cast<size_t>(put);
  }
  return done;
}

int SetPermissions(int fd, uint32_t permissions) {
  return fchmod(fd, static_cast<mode_t>(permissions & 0777)) != 0 ? errno : 0;
}

int FlushFile(int fd) { return fsync(fd) != 0 ? errno : 0; }

// Not tried again after EINTR: on Linux the descriptor is already released, and its number may
// soon stand for another file.
int CloseFile(int fd) { return close(fd) != 0 ? errno : 0; }

int ExamineFile(const char* name, FileFacts& facts) {
  facts = {};
  struct stat info;
  // stat follows links, so a link to nothing gives ENOENT and counts as absent here, while
  // NameTaken reports it as there.
  if (stat(name, &info) != 0) return errno == ENOENT ? 0 : errno;
  facts.Exists = true;
  facts.Regular = S_ISREG(info.st_mode);
  facts.Directory = S_ISDIR(info.st_mode);
  facts.Permissions = info.st_mode & 0777;
  return 0;
}

bool NamesSameFile(const char* a, const char* b) {
  struct stat first, second;
  return stat(a, &first) == 0 && stat(b, &second) == 0 && SameFile(first, second);
}

bool MayWrite(const char* name) { return access(name, W_OK) == 0; }

bool NameTaken(const char* name) {
  struct stat info;
  return lstat(name, &info) == 0;
}

int ResolveLinks(const char* name, char (&path)[MaxPath]) {
  // snprintf returns the length the whole name needs, so a value of the buffer's size or more
  // means it was cut.
  if (std::snprintf(path, sizeof path, "%s", name) >= static_cast<int>(sizeof path))
    return ENAMETOOLONG;
  // The extra round looks at what the last permitted link led to: a chain of 40 links still
  // resolves, one of 41 gives ELOOP.
  for (int links = 0; links <= MaxLinks; ++links) {
    struct stat info;
    // With nothing there, path already holds the place where the file would be created, which is a
    // valid answer.
    if (lstat(path, &info) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(info.st_mode)) return 0;
    char target[MaxPath];
    const ssize_t length = readlink(path, target, sizeof target);
    if (length < 0) return errno;
    // readlink cuts without notice and adds no terminator, so a full buffer may be a cut target
    // and has no room for the zero.
    if (static_cast<size_t>(length) >= sizeof target) return ENAMETOOLONG;
    target[length] = '\0';
    // A relative target counts from the folder the link is in.
    const char* slash = std::strrchr(path, '/');
    if (target[0] == '/' || slash == nullptr) {
      std::memcpy(path, target, static_cast<size_t>(length) + 1);
    } else {
      // The folder part keeps its slash: for save/data.dph pointing to old.dph it is 5 characters
      // long, and path becomes save/old.dph.
      const size_t folder = static_cast<size_t>(slash - path) + 1;
      if (folder + static_cast<size_t>(length) >= sizeof path) return ENAMETOOLONG;
      std::memcpy(path + folder, target, static_cast<size_t>(length) + 1);
    }
  }
  return ELOOP;
}



int ReplaceWithNewFile(NewFile& file, const char* target) {
  if (rename(file.Name, target) != 0) return errno;
  // The name now belongs to the target; emptying it keeps AbandonNewFile from looking for it. The
  // lock stays until EndNewFile.
  file.Name[0] = '\0';
  return 0;
}

int PlaceNewFile(NewFile& file, const char* target) {
  // link refuses with EEXIST when the target name is taken. After success the file has both names,
  // so Name is kept for AbandonNewFile to remove.
  if (link(file.Name, target) == 0) return 0;
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
  // A file system without hard links: the file is moved instead.
  if (int error = MoveWithoutReplacing(file.Name, target); error != 0) return error;
  file.Name[0] = '\0';
  return 0;
}

// A later strerror call may overwrite these words, so they should be used or copied before then.
const char* SystemReason(int error) { return std::strerror(error); }
