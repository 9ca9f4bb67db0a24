#include "files/picture_file.h"

#include "files/file_io.h"
#include "files/runtime_error.h"
#include "video/pages.h"

namespace {
// Where each operation reports from (players quote these places).
constexpr ErrorPlace ReadPlace{SourcePictureFile, 0x0016}, ShortPlace{SourcePictureFile, 0x0018},
    ClosePlace{SourcePictureFile, 0x001B};
}  // namespace

void LoadPicture(uint8_t* page, const char* name) {
  int error = 0;
  int fd = OpenForReading(name, error);
  // A picture that is not there is no error: the page keeps what it held.
  if (fd < 0) return;
  // Straight into the page, so a short file leaves what did arrive.
  ReadExactly(fd, page, PageSize, name, {ReadPlace, ShortPlace, "shorter than 64000 bytes"});
  CloseOrFail(fd, name, ClosePlace);
}
