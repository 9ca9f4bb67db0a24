// The labels of the settings view and the digits 0..9, all shown on the
// settings background.
#include <cstdio>

#include "colours.h"
#include "lettering.h"
#include "sheet_layout.h"
#include "sheet_parts.h"

namespace {

TextStyle LabelStyle(uint8_t ramp) {
  return {.FillRamp = ramp, .TopShade = 15, .BottomShade = 9,
          .ShadowColour = Shade(SlateRamp, 0), .ShadowDx = 1, .ShadowDy = 1};
}

// Paints the small bold text with its baseline at row `baseline`; returns the
// x just after it.
int Words(const Tile& t, int x, int baseline, const char* text, uint8_t ramp) {
  static TextMask mask;
  SmallText(mask, text, true);
  PaintText(t, mask, x, baseline - 6, LabelStyle(ramp));
  return x + mask.W;
}

// Dots leading from a label to the number drawn right of it.
void Leader(const Tile& t, int from, int to, int baseline) {
  for (int x = from + 4; x <= to; x += 3) Plot(t, x, baseline, Shade(SlateRamp, 9));
}

void SettingLabel(Picture& sheet, int number, const char* text, int baseline) {
  Tile t = SpriteTile(sheet, number);
  int end = Words(t, 0, baseline, text, CreamRamp);
  Leader(t, end, t.W - 4, baseline);
}

void LevelLabel(Picture& sheet, int number, const char* level, const char* name, uint8_t nameRamp,
                int baseline) {
  Tile t = SpriteTile(sheet, number);
  int x = Words(t, 0, baseline, level, CreamRamp);
  Words(t, x + 6, baseline, name, nameRamp);
}

void StartsLabel(Picture& sheet, int number, const char* answer, uint8_t answerRamp, int baseline) {
  Tile t = SpriteTile(sheet, number);
  int x = Words(t, 0, baseline, "Computer starts:", CreamRamp);
  Words(t, x + 5, baseline, answer, answerRamp);
}

TextStyle DigitStyle() {
  return {.FillRamp = CreamRamp, .TopShade = 15, .BottomShade = 10, .OutlineColour = Ink};
}

void DrawDigits(Picture& sheet) {
  static TextMask mask;
  for (int d = 0; d <= 9; ++d) {
    Tile t = SpriteTile(sheet, Digit0 + d);
    char text[2] = {static_cast<char>('0' + d), 0};
    LargeText(mask, text, 1);
    // The font's digits are 7 wide and rows 3..12 tall; with their outline they
    // fill the 10 x 12 cell.
    PaintText(t, mask, 1, -2, DigitStyle());
  }
}

}  // namespace

void DrawLabels(Picture& sheet) {
  // The numbers are drawn at the same y as their label with their capitals on
  // rows 1..10, so the labels stand on the same baseline, row 10.
  SettingLabel(sheet, ColumnsLabel, "Columns", 10);
  SettingLabel(sheet, RowsLabel, "Rows", 10);
  SettingLabel(sheet, WinLengthLabel, "In a row", 10);
  // The three level labels are drawn at y 112, 110 and 111: their baselines
  // at rows 9, 11 and 10 put all three on the same screen row.
  LevelLabel(sheet, Level1Label, "Level 1", "Easy", GreenRamp, 9);
  LevelLabel(sheet, Level2Label, "Level 2", "Medium", AmberRamp, 11);
  LevelLabel(sheet, Level3Label, "Level 3", "Hard", RedRamp, 10);
  // "yes" is drawn at y 142 and "no" at y 140.
  StartsLabel(sheet, StartsYesLabel, "yes", GreenRamp, 6);
  StartsLabel(sheet, StartsNoLabel, "no", RedRamp, 8);
  DrawDigits(sheet);
}
