#include "files/palette_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_io.h"
#include "files/runtime_error.h"

namespace {
constexpr uint16_t ThisSourceFile = SourcePaletteFile;
constexpr off_t PaletteBytes = 768;
}

void LoadPalette(const char* name, Palette& palette) {
  int error = 0;
  int fd = OpenForReading(name, error);
  // Every palette is needed: asking the size of a file that did not open is
  // the error that stops the program.
  if (fd < 0) RUNTIME_ERROR(ErrFileNotOpen, FileProblem(name, ReasonFor(error)));
  struct stat info;
  if (fstat(fd, &info) != 0) {
    error = errno;
    RUNTIME_ERROR(ErrorNumberFor(error), FileProblem(name, ReasonFor(error)));
  }
  // The palette is the file's last 768 bytes; a shorter file has no such place.
  if (info.st_size < PaletteBytes)
    RUNTIME_ERROR(ErrShortRead, FileProblem(name, "shorter than 768 bytes"));
  if (lseek(fd, info.st_size - PaletteBytes, SEEK_SET) < 0) {
    error = errno;
    RUNTIME_ERROR(ErrorNumberFor(error), FileProblem(name, ReasonFor(error)));
  }
  size_t got = ReadFully(fd, palette.data(), palette.size(), error);
  if (error != 0) RUNTIME_ERROR(ErrorNumberFor(error), FileProblem(name, ReasonFor(error)));
  if (got < palette.size())
    RUNTIME_ERROR(ErrShortRead, FileProblem(name, "shorter than 768 bytes"));
  // The file holds 8-bit components; the colour registers take six bits.
  for (uint8_t& component : palette) component = static_cast<uint8_t>(component >> 2);
  if (close(fd) != 0) {
    error = errno;
    RUNTIME_ERROR(ErrorNumberFor(error), FileProblem(name, ReasonFor(error)));
  }
}
