// The word buttons: Play, Settings, Back, Credits and Default.
#include "button_art.h"
#include "colours.h"
#include "lettering.h"
#include "sheet_layout.h"
#include "sheet_parts.h"

namespace {

TextStyle ButtonText(bool lit) {
  return {.FillRamp = lit ? AmberRamp : CreamRamp, .TopShade = 15, .BottomShade = lit ? 12 : 10,
          .ShadowColour = Ink, .ShadowDx = 1, .ShadowDy = 1};
}

// A button of the sprite's size with a word in the large font; `top` is where
// the body starts inside the sprite (the rows above it stay transparent).
void WordButton(Picture& sheet, int number, const char* word, uint8_t ramp, bool lit, int top,
                int bodyH) {
  Tile t = SpriteTile(sheet, number);
  DrawButtonBody(t, 0, top, t.W, bodyH, 4, lit ? HighlightLook(ramp) : NormalLook(ramp));
  static TextMask mask;
  LargeText(mask, word, 1);
  // Centre the capitals (glyph rows 3..12) in the body.
  int y = top + (bodyH - 10) / 2 - 3;
  PaintText(t, mask, (t.W - mask.W) / 2 + 1, y, ButtonText(lit));
}

// Default is a slim button: small lettering, and the same shape in both looks.
// Small light lettering would melt into the lit body, which is pale: lit, the
// lettering turns dark instead.
void SlimButton(Picture& sheet, int number, const char* word, bool lit) {
  Tile t = SpriteTile(sheet, number);
  const int w = 141;   // as wide as the place where a click restores the defaults
  DrawButtonBody(t, 0, 1, w, 11, 3, lit ? HighlightLook(BlueRamp) : NormalLook(BlueRamp));
  static TextMask mask;
  SmallText(mask, word, true);
  const TextStyle dark = {.FillRamp = BlueRamp, .TopShade = 1, .BottomShade = 0};
  PaintText(t, mask, (w - mask.W) / 2, 3, lit ? dark : ButtonText(false));
}

}  // namespace

void DrawButtons(Picture& sheet) {
  WordButton(sheet, PlayButton, "Play", GreenRamp, false, 0, 20);
  WordButton(sheet, PlayButtonLit, "Play", GreenRamp, true, 0, 20);
  WordButton(sheet, SettingsButton, "Settings", BlueRamp, false, 0, 25);
  WordButton(sheet, SettingsButtonLit, "Settings", BlueRamp, true, 0, 25);
  WordButton(sheet, BackButton, "Back", BlueRamp, false, 0, 20);
  WordButton(sheet, BackButtonLit, "Back", BlueRamp, true, 0, 20);
  // The highlighted Credits button is two rows taller: it shows pressed in,
  // its body moved down by those two rows.
  WordButton(sheet, CreditsButton, "Credits", VioletRamp, false, 0, 20);
  WordButton(sheet, CreditsButtonLit, "Credits", VioletRamp, true, 2, 20);
  SlimButton(sheet, DefaultButton, "Restore defaults", false);
  SlimButton(sheet, DefaultButtonLit, "Restore defaults", true);
}
