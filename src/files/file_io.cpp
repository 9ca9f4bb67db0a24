#include "files/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

const char* ReasonFor(int error) {
  if (error == NotRegularFile) return "Not a regular file";
  return std::strerror(error);
}

const char* FileProblem(const char* name, const char* reason) {
  static char line[160];
  std::snprintf(line, sizeof line, "%s: %s", name, reason);
  return line;
}
