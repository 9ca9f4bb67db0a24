#include "files/picture_file.h"

#include <unistd.h>

#include <cerrno>

#include "files/file_io.h"
#include "files/runtime_error.h"
#include "video/pages.h"

namespace {
constexpr uint16_t ThisSourceFile = SourcePictureFile;
}

void LoadPicture(uint8_t* page, const char* name) {
  int error = 0;
  int fd = OpenForReading(name, error);
  // A picture that is not there is no error: the page keeps what it held.
  if (fd < 0) return;
  // Straight into the page, so a short file leaves what did arrive.
  size_t got = ReadFully(fd, page, PageSize, error);
  if (error != 0) RUNTIME_ERROR(ErrorNumberFor(error), FileProblem(name, ReasonFor(error)));
  if (got < static_cast<size_t>(PageSize))
    RUNTIME_ERROR(ErrShortRead, FileProblem(name, "shorter than 64000 bytes"));
  if (close(fd) != 0) {
    error = errno;
    RUNTIME_ERROR(ErrorNumberFor(error), FileProblem(name, ReasonFor(error)));
  }
}
