// The files the script's screen, dump and text commands write.
#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <vector>

#include "platform/headless/headless_state.h"
#include "platform/png/png_file.h"

#ifdef _WIN32
#include <sys/stat.h>

#include "platform/win32/win32_text.h"
#endif

namespace {

#ifdef _WIN32
// Bytes as they are (never text with its line ends changed); Windows has no
// pipes in the file system to block on.
constexpr int CreateFlags = O_WRONLY | O_CREAT | O_TRUNC | O_BINARY | O_NOINHERIT;
#else
constexpr int CreateFlags = O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC;
#endif

// Writes the whole file or reports failure: every write and the close are
// checked, and an output that cannot take the bytes at once (a fifo nobody
// reads) fails instead of blocking the run.
bool WriteFile(const char* path, const std::vector<uint8_t>& bytes) {
  const int fd = HeadlessOpen(path, CreateFlags);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(put);
  }
  return close(fd) == 0 && ok;
}

}  // namespace

int HeadlessOpen(const char* path, int flags, int mode) {
#ifdef _WIN32
  // Windows' own permissions are only whether a file may be written.
  return _wopen(WideFromUtf8(path).c_str(), flags, (mode & 0200) != 0 ? _S_IREAD | _S_IWRITE : _S_IREAD);
#else
  return open(path, flags, mode);
#endif
}

bool HeadlessWriteScreenPng(const char* path) {
  const int width = DisplayWidth(), height = DisplayHeight();
  std::vector<uint8_t> indices(static_cast<size_t>(width) * height);
  DisplayIndices(indices.data(), width);
  uint8_t colours[256][3];
  DisplayColours(colours);
  std::vector<uint8_t> rgb(indices.size() * 3);
  for (size_t i = 0; i < indices.size(); ++i)
    for (int c = 0; c < 3; ++c) rgb[3 * i + c] = colours[indices[i]][c];
  std::vector<uint8_t> png;
  return EncodePng(rgb.data(), width, height, png) && WriteFile(path, png);
}

bool HeadlessWriteDump(const char* path) {
  std::vector<uint8_t> bytes(Machine.ScreenMemory, Machine.ScreenMemory + PageBytes);
  bytes.insert(bytes.end(), Machine.ColorRegisters,
               Machine.ColorRegisters + sizeof Machine.ColorRegisters);
  return WriteFile(path, bytes);
}

bool HeadlessWriteText(const char* path) {
  static const char hex[] = "0123456789ABCDEF";
  std::vector<uint8_t> bytes;
  for (const auto& row : Machine.Cells) {
    for (const TextCell& cell : row) bytes.push_back(cell.Character);
    bytes.push_back('\n');
  }
  for (const auto& row : Machine.Cells) {
    for (const TextCell& cell : row) {
      bytes.push_back(static_cast<uint8_t>(hex[cell.Attribute >> 4]));
      bytes.push_back(static_cast<uint8_t>(hex[cell.Attribute & 15]));
    }
    bytes.push_back('\n');
  }
  return WriteFile(path, bytes);
}
