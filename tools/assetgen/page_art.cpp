/*
 * Writes the web page's art into one folder: four icons, a backdrop and a JSON file of colours and
 * font. WritePageArt builds the intro palette once and hands it to the backdrop, the JSON and the
 * maskable icon's ground, so the three agree; the piece itself is coloured by the icon code from
 * the game palette. Each file is made in memory and goes out through Write, where an empty result
 * counts as failure.
 */
#include "page_art.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "canvas.h"
#include "colours.h"
#include "output_files.h"
#include "platform/font/font8x16.h"
#include "platform/machine/colours.h"
#include "scenery.h"

namespace {

// The first and last characters the page writes; any other shows as the
// font's placeholder, which follows them.
constexpr int FirstChar = 0x20, LastChar = 0x7E;

std::string Hex(const Palette6& palette, int index) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", WidenComponent(palette.Rgb[3 * index]),
                WidenComponent(palette.Rgb[3 * index + 1]), WidenComponent(palette.Rgb[3 * index + 2]));
  return text;
}

// Gives a JSON array of the ramp's shades from index first upwards; a comma goes before every item
// but the first, so none trails.
std::string Ramp(const Palette6& palette, uint8_t first) {
  std::string list = "[";
  for (int s = 0; s < RampShades; ++s) list += (s ? ",\"" : "\"") + Hex(palette, first + s) + "\"";
  return list + "]";
}

std::string Base64(const std::vector<uint8_t>& bytes) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Missing bytes at the end count as 0 and their digits become =. A lone last byte 0x4D gives T
    // and Q, then two =.
    const uint32_t n = (uint32_t(bytes[i]) << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                       (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    text += digits[(n >> 18) & 63];
    text += digits[(n >> 12) & 63];
    text += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
    text += i + 2 < bytes.size() ? digits[n & 63] : '=';
  }
  return text;
}

// The glyphs' rows, 16 bytes a character from FirstChar, then the placeholder.
std::string FontRows() {
  // Codes 0x20 to 0x7E are 95 glyphs, 96 with the placeholder: 1536 bytes, which divide by 3 and
  // so become 2048 digits without padding.
  std::vector<uint8_t> rows;
  for (int code = FirstChar; code <= LastChar + 1; ++code) {
    const uint8_t* glyph = code <= LastChar ? GlyphOrPlaceholder(uint8_t(code)) : PlaceholderGlyph();
    rows.insert(rows.end(), glyph, glyph + GlyphHeight);
  }
  return Base64(rows);
}

// The colours are those of the intro palette, in which the backdrop is drawn.
std::string LookJson(const Palette6& palette) {
  // Nothing is escaped: the colours, the number and the Base64 digits contain no quote or
  // backslash.
  return "{\"background\":\"" + Hex(palette, SkyRamp) + "\",\n\"ink\":\"" + Hex(palette, Ink) +
         "\",\n\"cream\":" + Ramp(palette, CreamRamp) + ",\n\"gold\":" + Ramp(palette, GoldRamp) +
         ",\n\"hole\":" + Ramp(palette, HoleRamp) + ",\n\"steel\":" + Ramp(palette, SteelRamp) +
         ",\n\"firstChar\":" + std::to_string(FirstChar) + ",\n\"font\":\"" + FontRows() + "\"}\n";
}

std::string BackdropPng(const Palette6& palette) {
  static Picture picture;
  DrawIntroScenery(picture);
  std::vector<uint8_t> rgb(PictureBytes * 3);
  for (int i = 0; i < PictureBytes; ++i)
    for (int c = 0; c < 3; ++c) rgb[3 * i + c] = WidenComponent(palette.Rgb[3 * picture.Pixels[i] + c]);
  return PngBytes(rgb.data(), PictureWidth, PictureHeight, 3);
}

bool Write(const std::string& dir, const char* name, const std::string& bytes) {
  if (!bytes.empty() && WriteWhole(dir, name, bytes.data(), bytes.size())) return true;
  std::fprintf(stderr, "drophaven-icongen: cannot write %s/%s\n", dir.c_str(), name);
  return false;
}

bool WriteIcon(const std::string& dir, const char* name, const std::vector<uint8_t>& rgba, int size) {
  return Write(dir, name, PngBytes(rgba.data(), size, size, 4));
}

}  // namespace

bool WritePageArt(const IconPiece& piece, const std::string& dir) {
  std::error_code failure;
  // The result is not tested here; if the folder is still missing, the first write fails and
  // reports it.
  std::filesystem::create_directories(dir, failure);
  Palette6 palette;
  BuildIntroPalette(palette);
  const uint8_t sky[3] = {WidenComponent(palette.Rgb[3 * SkyRamp]),
                          WidenComponent(palette.Rgb[3 * SkyRamp + 1]),
                          WidenComponent(palette.Rgb[3 * SkyRamp + 2])};
  // A system may cut a maskable icon to a circle of four fifths of its
  // width: the piece (a disc as wide as its 16 pixels) stays within it.
  constexpr int MaskableSize = 512, MaskableScale = MaskableSize * 3 / 64;
  // The chain stops at the first failure, leaving the files already written. MaskableScale is 512
  // * 3 / 64 = 24, so the piece is 384 wide, inside the 409 of the circle, with 64 pixels of sky
  // on each side.
  return WriteIcon(dir, "icon-32.png", IconRgba(piece, 32), 32) &&
         WriteIcon(dir, "icon-192.png", IconRgba(piece, 192), 192) &&
         WriteIcon(dir, "icon-512.png", IconRgba(piece, 512), 512) &&
         WriteIcon(dir, "icon-maskable.png", IconRgbaOn(piece, MaskableSize, MaskableScale, sky),
                   MaskableSize) &&
         Write(dir, "backdrop.png", BackdropPng(palette)) && Write(dir, "look.json", LookJson(palette));
}
