#include "files/palette_file.h"

#include "files/file_io.h"
#include "files/runtime_error.h"

namespace {
// Where each operation reports from (players quote these places).
constexpr ErrorPlace OpenPlace{SourcePaletteFile, 0x0015}, SizePlace{SourcePaletteFile, 0x0019},
    TooShortPlace{SourcePaletteFile, 0x001D}, SeekPlace{SourcePaletteFile, 0x0020},
    ReadPlace{SourcePaletteFile, 0x0023}, ShortPlace{SourcePaletteFile, 0x0025},
    ClosePlace{SourcePaletteFile, 0x002A};
constexpr int64_t PaletteBytes = 768;
constexpr const char* TooShort = "shorter than 768 bytes";
}  // namespace

void LoadPalette(const char* name, Palette& palette) {
  int error = 0;
  int fd = OpenForReading(name, error);
  // Every palette is needed: asking the size of a file that did not open is
  // the error that stops the program.
  if (fd < 0) FileFailed(OpenPlace, name, {ErrFileNotOpen, SystemRefusal(error).Reason});
  int64_t size = 0;
  if ((error = FileSize(fd, size)) != 0) FileFailed(SizePlace, name, SystemRefusal(error));
  // The palette is the file's last 768 bytes; a shorter file has no such place.
  if (size < PaletteBytes) FileFailed(TooShortPlace, name, {ErrShortRead, TooShort});
  if ((error = SeekTo(fd, size - PaletteBytes)) != 0)
    FileFailed(SeekPlace, name, SystemRefusal(error));
  ReadExactly(fd, palette.data(), palette.size(), name, {ReadPlace, ShortPlace, TooShort});
  // The file holds 8-bit components; the colour registers take six bits.
  for (uint8_t& component : palette) component = static_cast<uint8_t>(component >> 2);
  CloseOrFail(fd, name, ClosePlace);
}
