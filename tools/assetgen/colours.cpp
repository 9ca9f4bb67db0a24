#include "colours.h"

#include <iterator>

uint8_t Shade(uint8_t ramp, int s) {
  if (s < 0) s = 0;
  if (s > RampShades - 1) s = RampShades - 1;
  return static_cast<uint8_t>(ramp + s);
}

void SetEntry(Palette6& palette, int index, int red, int green, int blue) {
  auto clamp = [](int c) { return static_cast<uint8_t>(c < 0 ? 0 : c > 63 ? 63 : c); };
  palette.Rgb[3 * index] = clamp(red);
  palette.Rgb[3 * index + 1] = clamp(green);
  palette.Rgb[3 * index + 2] = clamp(blue);
}

void FillRamp(Palette6& palette, int first, int count, const Rgb6* keys, int keyCount) {
  for (int i = 0; i < count; ++i) {
    double t = count == 1 ? 0.0 : static_cast<double>(i) * (keyCount - 1) / (count - 1);
    int k = static_cast<int>(t);
    if (k >= keyCount - 1) k = keyCount - 2;
    double f = t - k;
    const Rgb6& a = keys[k];
    const Rgb6& b = keys[k + 1];
    auto mix = [f](int p, int q) { return static_cast<int>(p + (q - p) * f + 0.5); };
    SetEntry(palette, first + i, mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B));
  }
}

namespace {

template <int N>
void Ramp(Palette6& palette, int first, int count, const Rgb6 (&keys)[N]) {
  FillRamp(palette, first, count, keys, N);
}

// The shared plan; each picture palette differs only in its sky.
void BuildCommon(Palette6& palette) {
  for (auto& b : palette.Rgb) b = 0;
  Ramp(palette, GreyRamp, 15, {{3, 3, 5}, {20, 21, 26}, {44, 45, 50}, {63, 63, 63}});
  Ramp(palette, RedRamp, 16, {{7, 0, 2}, {28, 3, 6}, {50, 10, 10}, {62, 30, 22}, {63, 56, 48}});
  Ramp(palette, GoldRamp, 16, {{12, 5, 0}, {36, 20, 1}, {56, 40, 4}, {63, 56, 20}, {63, 63, 50}});
  Ramp(palette, SteelRamp, 16, {{3, 5, 12}, {9, 15, 30}, {17, 27, 46}, {34, 44, 58}, {52, 58, 63}});
  Ramp(palette, HoleRamp, 16, {{1, 1, 4}, {4, 5, 10}, {9, 11, 19}, {16, 18, 28}});
  Ramp(palette, GreenRamp, 16, {{2, 8, 3}, {6, 24, 8}, {14, 42, 14}, {36, 58, 28}, {56, 63, 50}});
  Ramp(palette, CyanRamp, 16, {{2, 10, 14}, {4, 30, 38}, {18, 50, 58}, {44, 62, 63}, {60, 63, 63}});
  Ramp(palette, HillRamp, 16, {{2, 3, 8}, {6, 8, 16}, {12, 13, 24}, {22, 20, 32}});
  // Entry 163 (shade 3) is the settings view's background: a deep slate blue on
  // which cream lettering and the digits read well.
  Ramp(palette, SlateRamp, 16, {{2, 3, 7}, {10, 13, 22}, {22, 27, 38}, {46, 50, 58}});
  Ramp(palette, CreamRamp, 16, {{22, 14, 8}, {44, 36, 24}, {60, 56, 44}, {63, 63, 58}});
  Ramp(palette, BlueRamp, 16, {{2, 4, 14}, {6, 14, 34}, {14, 28, 52}, {36, 48, 63}, {54, 60, 63}});
  Ramp(palette, VioletRamp, 16, {{6, 2, 14}, {18, 8, 34}, {34, 18, 52}, {50, 38, 62}, {60, 56, 63}});
  Ramp(palette, AmberRamp, 16, {{16, 6, 0}, {40, 20, 2}, {58, 38, 6}, {63, 54, 22}, {63, 62, 48}});
  Ramp(palette, GlowRamp, 16, {{14, 14, 22}, {34, 34, 44}, {54, 54, 60}, {63, 63, 63}});
}

void SetSky(Palette6& palette, const Rgb6* keys, int keyCount) {
  FillRamp(palette, SkyRamp, SkyShades, keys, keyCount);
}

}  // namespace

void BuildGamePalette(Palette6& palette) {
  BuildCommon(palette);
  // A calm evening: deep blue at the top fading to a dusky violet low down.
  static const Rgb6 sky[] = {{2, 3, 10}, {4, 6, 16}, {8, 10, 24}, {14, 13, 30}, {22, 16, 32}};
  SetSky(palette, sky, static_cast<int>(std::size(sky)));
}

void BuildIntroPalette(Palette6& palette) {
  BuildCommon(palette);
  // Dawn: night blue over a warm glow at the horizon.
  static const Rgb6 sky[] = {{2, 2, 10}, {8, 6, 24}, {24, 12, 34}, {46, 22, 30}, {62, 42, 24}};
  SetSky(palette, sky, static_cast<int>(std::size(sky)));
}

void BuildCreditsPalette(Palette6& palette) {
  BuildCommon(palette);
  // Deep night with a teal shimmer low down.
  static const Rgb6 sky[] = {{1, 2, 6}, {3, 5, 14}, {5, 10, 20}, {6, 18, 24}, {10, 28, 30}};
  SetSky(palette, sky, static_cast<int>(std::size(sky)));
}

void PaletteFileBytes(const Palette6& palette, uint8_t bytes[768]) {
  // Repeating the top bits in the low ones keeps 63 at 255 for programs that
  // read all eight bits, while the game reads c exactly from the top six.
  for (int i = 0; i < 768; ++i) {
    int c = palette.Rgb[i] & 63;
    bytes[i] = static_cast<uint8_t>(c * 4 + (c >> 4));
  }
}
