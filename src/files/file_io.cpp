#include "files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int OpenForReading(const char* name, int& error) {
  error = 0;
  // O_NONBLOCK so that a pipe of that name cannot hang the program; it is
  // refused below anyway and means nothing for a regular file.
  int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    error = errno;
    close(fd);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? EISDIR : NotRegularFile;
    close(fd);
    return -1;
  }
  return fd;
}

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

int CreateNewFile(const char* name, int& error) {
  error = 0;
  int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) error = errno;
  return fd;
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

int CloseFile(int fd) { return close(fd) != 0 ? errno : 0; }

int ReplaceFile(const char* from, const char* to) { return rename(from, to) != 0 ? errno : 0; }

void RemoveFile(const char* name) { unlink(name); }

int ExamineFile(const char* name, FileFacts& facts) {
  facts = {};
  struct stat info;
  if (stat(name, &info) != 0) return errno == ENOENT ? 0 : errno;
  facts.Exists = true;
  facts.Regular = S_ISREG(info.st_mode);
  facts.Directory = S_ISDIR(info.st_mode);
  facts.Permissions = info.st_mode & 0777;
  return 0;
}

bool MayWrite(const char* name) { return access(name, W_OK) == 0; }

bool NameTaken(const char* name) {
  struct stat info;
  return lstat(name, &info) == 0;
}

FileError SystemRefusal(int error) {
  return {ErrorNumberFor(error), error == NotRegularFile ? "Not a regular file" : std::strerror(error)};
}

void FileFailed(ErrorPlace place, const char* name, FileError error, Unfinished unfinished) {
  if (unfinished.Fd >= 0) close(unfinished.Fd);
  if (unfinished.Name != nullptr) unlink(unfinished.Name);
  // A name may be a whole path; the line is cut rather than lost.
  char detail[1024];
  std::snprintf(detail, sizeof detail, "%s: %s", name, error.Reason);
  RuntimeError(error.Number, place.File, place.Line, detail);
}

void ReadExactly(int fd, void* buffer, size_t count, const char* name, const ReadPlaces& places) {
  int error = 0;
  size_t got = ReadFully(fd, buffer, count, error);
  if (error != 0) FileFailed(places.Refused, name, SystemRefusal(error));
  if (got < count) FileFailed(places.Short, name, {ErrShortRead, places.ShortReason});
}

void CloseOrFail(int fd, const char* name, ErrorPlace place) {
  if (int error = CloseFile(fd); error != 0) FileFailed(place, name, SystemRefusal(error));
}
