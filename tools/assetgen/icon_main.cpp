// drophaven-icongen [--icons DIR] [--window-source FILE] [--ico FILE]
//                   [--installer-art FILE] [--web DIR]: writes the game's icon as
// DIR/NxN/apps/drophaven.png in every size of the icon theme, as a C++ table
// of pixels for the window to compile in and as a Windows icon file for the
// Windows program; the picture the Windows installer shows, as a BMP; and
// the web page's icons and art (page_art.h).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <stb/stb_image_write.h>

#include "icon_art.h"
#include "icon_ico.h"
#include "installer_art.h"
#include "output_files.h"
#include "page_art.h"
#include "platform/sdl/window_icon.h"

namespace {

bool WriteIconPngs(const IconPiece& piece, const std::string& dir) {
  for (int size : IconSizes) {
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(dir) / sizeName / "apps";
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    const std::vector<uint8_t> rgba = IconRgba(piece, size);
    const std::string png = PngBytes(rgba.data(), size, size, 4);
    if (failure || png.empty() ||
        !WriteWhole(folder.string(), "drophaven.png", png.data(), png.size())) {
      std::fprintf(stderr, "drophaven-icongen: cannot write %s/drophaven.png\n",
                   folder.string().c_str());
      return false;
    }
  }
  return true;
}

// Writes the whole file, or says it cannot; an empty content is a failure
// of the step that made it.
bool WriteFile(const std::string& path, const std::string& bytes) {
  const std::filesystem::path file(path);
  if (bytes.empty() ||
      !WriteWhole(file.parent_path().string(), file.filename().string(), bytes.data(), bytes.size())) {
    std::fprintf(stderr, "drophaven-icongen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

bool WriteWindowSource(const IconPiece& piece, const std::string& path) {
  const std::vector<uint8_t> rgba = IconRgba(piece, WindowIconSize);
  std::string text =
      "// Drawn by drophaven-icongen from the game's own piece; rebuilt with the game.\n"
      "#include \"platform/sdl/window_icon.h\"\n\n"
      "const uint32_t WindowIconPixels[WindowIconSize * WindowIconSize] = {\n";
  char word[16];
  for (int i = 0; i < WindowIconSize * WindowIconSize; ++i) {
    const uint8_t* p = &rgba[4 * static_cast<size_t>(i)];
    std::snprintf(word, sizeof word, "0x%02X%02X%02X%02Xu,", p[3], p[0], p[1], p[2]);
    text += word;
    text += (i + 1) % 8 == 0 ? "\n" : " ";
  }
  text += "};\n";
  return WriteFile(path, text);
}

bool WriteInstallerArt(const std::string& path) {
  const std::vector<uint8_t> rgb = InstallerArtRgb();
  std::string bmp;
  stbi_write_bmp_to_func(AppendToString, &bmp, InstallerArtWidth, InstallerArtHeight, 3, rgb.data());
  return WriteFile(path, bmp);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr,
                 "usage: drophaven-icongen [--icons DIR] [--window-source FILE] [--ico FILE]"
                 " [--installer-art FILE] [--web DIR]\n");
    return 2;
  }
  IconPiece piece;
  DrawIconPiece(piece);
  for (int i = 1; i < argc; i += 2) {
    bool ok = false;
    if (std::strcmp(argv[i], "--icons") == 0) {
      ok = WriteIconPngs(piece, argv[i + 1]);
    } else if (std::strcmp(argv[i], "--window-source") == 0) {
      ok = WriteWindowSource(piece, argv[i + 1]);
    } else if (std::strcmp(argv[i], "--ico") == 0) {
      ok = WriteFile(argv[i + 1], IcoFile(piece));
    } else if (std::strcmp(argv[i], "--installer-art") == 0) {
      ok = WriteInstallerArt(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--web") == 0) {
      ok = WritePageArt(piece, argv[i + 1]);
    } else {
      std::fprintf(stderr, "drophaven-icongen: unknown option %s\n", argv[i]);
      return 2;
    }
    if (!ok) return 1;
  }
  return 0;
}
