/*
 * Builds all the assets in memory and writes them out in one pass. The help text is read and
 * converted first, then the four pictures are drawn and the three palettes built, and finally
 * eight files are written and their results reported. Pictures hold only colour indices, so each
 * needs its palette file to gain its colours.
 */
#include "assetgen.h"

#include <cstdio>

#include "colours.h"
#include "help_text.h"
#include "output_files.h"
#include "scenery.h"
#include "sheet.h"

namespace {

bool WritePicture(const std::string& dir, const char* name, const Picture& picture) {
  return WriteWhole(dir, name, picture.Pixels, sizeof picture.Pixels);
}

bool WritePalette(const std::string& dir, const char* name, const Palette6& palette) {
  // 256 entries of three bytes; PaletteFileBytes widens the 6-bit components to eight bits here,
  // so the palette itself stays 6-bit.
  uint8_t bytes[768];
  PaletteFileBytes(palette, bytes);
  return WriteWhole(dir, name, bytes, sizeof bytes);
}

}  // namespace

int GenerateAssets(const std::string& outputDir, const std::string& assetsDir) {
  // The help text is checked first, so a bad one changes nothing.
  std::string source = assetsDir + "/help.txt", text, converted, error;
  if (!ReadWhole(source, text)) {
    std::fprintf(stderr, "drophaven-assetgen: cannot read %s\n", source.c_str());
    return 1;
  }
  if (!ConvertHelpText(text, converted, error)) {
    std::fprintf(stderr, "drophaven-assetgen: %s, %s\n", source.c_str(), error.c_str());
    return 1;
  }

  // Each picture takes 64,000 bytes, so static storage keeps 256,000 bytes off the stack.
  static Picture sheet, back, intro, credits;
  DrawSheet(sheet);
  DrawMenuBackground(back);
  DrawIntro(intro);
  DrawCredits(credits);
  Palette6 game, introPalette, creditsPalette;
  BuildGamePalette(game);
  BuildIntroPalette(introPalette);
  BuildCreditsPalette(creditsPalette);

  // The writes happen while this array is being initialised, in the order listed. A failed one
  // does not stop the rest; the loop below then names each file that failed and makes the status
  // 1.
  struct Written {
    const char* Name;
    bool Ok;
  } files[] = {
      {"pictures.dph", WritePicture(outputDir, "pictures.dph", sheet)},
      {"Intro.dph", WritePicture(outputDir, "Intro.dph", intro)},
      {"back1.dph", WritePicture(outputDir, "back1.dph", back)},
      {"credits.dph", WritePicture(outputDir, "credits.dph", credits)},
      {"palette.dph", WritePalette(outputDir, "palette.dph", game)},
      {"intro.pal", WritePalette(outputDir, "intro.pal", introPalette)},
      {"credits.pal", WritePalette(outputDir, "credits.pal", creditsPalette)},
      {"help.txt", WriteWhole(outputDir, "help.txt", converted.data(), converted.size())},
  };
  int status = 0;
  for (const Written& w : files)
    if (!w.Ok) {
      std::fprintf(stderr, "drophaven-assetgen: cannot write %s/%s\n", outputDir.c_str(), w.Name);
      status = 1;
    }
  return status;
}
