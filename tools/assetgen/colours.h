// The colour plan of the game palette: ramps of shades, darkest first, so that
// shading is a matter of adding to a ramp's first index.
#pragma once

#include <cstdint>

struct Palette6 {
  uint8_t Rgb[768];   // 256 x red, green, blue, each 0..63
};

// Entry 0 is black and transparent on the sheet; the game forces it black.
inline constexpr uint8_t Ink = 1;          // near-black outline colour
inline constexpr uint8_t GreyRamp = 1;     // 1..15, Ink up to white
inline constexpr uint8_t White = 15;
inline constexpr uint8_t RedRamp = 16;     // the player's pieces
inline constexpr uint8_t GoldRamp = 32;    // the computer's pieces
inline constexpr uint8_t SteelRamp = 48;   // the board plate
inline constexpr uint8_t HoleRamp = 64;    // inside an empty hole
inline constexpr uint8_t GreenRamp = 80;   // Play
inline constexpr uint8_t CyanRamp = 96;    // the winning line's glow
inline constexpr uint8_t SkyRamp = 112;    // 32 shades of the background sky
inline constexpr int SkyShades = 32;
inline constexpr uint8_t HillRamp = 144;   // hills and far shapes
inline constexpr uint8_t SlateRamp = 160;  // the settings view
inline constexpr uint8_t SettingsBack = 163;
inline constexpr uint8_t CreamRamp = 176;  // label and button lettering
inline constexpr uint8_t BlueRamp = 192;   // ordinary buttons
inline constexpr uint8_t VioletRamp = 208; // Credits, Help
inline constexpr uint8_t AmberRamp = 224;  // highlighted buttons
inline constexpr uint8_t GlowRamp = 240;   // stars and sparkles
inline constexpr int RampShades = 16;

// Shade s (0 darkest .. 15 lightest) of a ramp, clamped.
uint8_t Shade(uint8_t ramp, int s);

void SetEntry(Palette6& palette, int index, int red, int green, int blue);
// A ramp of `count` entries through the given key colours (6-bit), spaced evenly.
struct Rgb6 {
  int R, G, B;
};
void FillRamp(Palette6& palette, int first, int count, const Rgb6* keys, int keyCount);

void BuildGamePalette(Palette6& palette);
// The intro and the credits share the game's plan with their own sky.
void BuildIntroPalette(Palette6& palette);
void BuildCreditsPalette(Palette6& palette);

// The 768 bytes of a palette file: 8-bit components whose top six bits are
// the 6-bit colour.
void PaletteFileBytes(const Palette6& palette, uint8_t bytes[768]);
