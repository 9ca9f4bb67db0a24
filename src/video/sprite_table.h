// The sprites by name, and where each lies on the sprite sheet. The game cuts
// its sprites by this table and the art generator draws into the same
// rectangles.
#pragma once

#include <cstdint>

// A button has two looks: normal, and lit while the pointer is over it.
enum SpriteNumber : int16_t {
  HumanCell = 1,        // a board cell holding a piece of side 0, the human
  ComputerCell = 2,     // ... of side 1, the computer
  EmptyCell = 3,
  WinningCell = 4,      // a cell of the completed line, whoever owns it
  PointerSprite = 5,    // its tip is pixel (1, 2)
  QuitIcon = 6,
  QuitIconLit = 7,
  HelpIcon = 8,
  HelpIconLit = 9,
  UpArrow = 10,         // beside each setting: raises it
  UpArrowLit = 11,
  DownArrow = 12,       // lowers it
  DownArrowLit = 13,
  PlayButton = 14,
  PlayButtonLit = 15,
  SettingsButton = 16,
  SettingsButtonLit = 17,
  BackButton = 18,
  BackButtonLit = 19,
  ColumnsLabel = 20,
  RowsLabel = 21,
  WinLengthLabel = 22,
  CreditsButton = 23,
  CreditsButtonLit = 24,
  Level1Label = 25,
  Level2Label = 26,
  Level3Label = 27,
  StartsYesLabel = 28,  // ComputerStarts true
  StartsNoLabel = 29,   // ComputerStarts false
  DefaultButton = 30,
  DefaultButtonLit = 31,
  Digit0 = 100,         // digit d is Digit0 + d
};

struct SpriteDefinition {
  int16_t Number, X, Y, W, H;
};

inline constexpr SpriteDefinition SpriteTable[] = {
    // sprite           X    Y    W    H
    {HumanCell,         0,   0,  20,  20},
    {ComputerCell,     20,   0,  20,  20},
    {EmptyCell,        40,   0,  20,  20},
    {WinningCell,      60,   0,  20,  20},
    {PointerSprite,     0,  20,  20,  22},
    {QuitIcon,         20,  20,  20,  20},
    {QuitIconLit,      40,  20,  20,  20},
    {HelpIcon,         21,  40,  20,  20},
    {HelpIconLit,      41,  40,  20,  20},
    {UpArrow,           0,  43,   8,   8},
    {UpArrowLit,       11,  43,   8,   8},
    {DownArrow,         0,  54,   8,   8},
    {DownArrowLit,     11,  54,   8,   8},
    {PlayButton,        0,  65,  60,  20},
    {PlayButtonLit,     0,  85,  60,  20},
    {SettingsButton,    0, 105,  80,  25},
    {SettingsButtonLit, 0, 131,  80,  25},
    {BackButton,        0, 157,  60,  20},
    {BackButtonLit,     0, 177,  60,  20},
    {ColumnsLabel,     80,   0,  80,  15},   // its last row is RowsLabel's first
    {RowsLabel,        80,  14,  80,  15},   // ... and WinLengthLabel's first
    {WinLengthLabel,   80,  28,  80,  12},
    {CreditsButton,    80,  40, 120,  20},
    {CreditsButtonLit, 80,  60, 120,  22},
    {Level1Label,      80,  83,  80,  13},
    {Level2Label,      80,  96, 125,  13},
    {Level3Label,      80, 109, 120,  14},
    {StartsYesLabel,   80, 135, 155,  12},
    {StartsNoLabel,    80, 147, 155,  12},   // its last row is DefaultButton's first
    {DefaultButton,    80, 158, 150,  12},
    {DefaultButtonLit, 80, 170, 150,  12},
    // The digits: 0 to 5 from x 80, 6 to 9 from x 141; column 140 is no one's.
    {Digit0 + 0,       80, 123,  10,  12},
    {Digit0 + 1,       90, 123,  10,  12},
    {Digit0 + 2,      100, 123,  10,  12},
    {Digit0 + 3,      110, 123,  10,  12},
    {Digit0 + 4,      120, 123,  10,  12},
    {Digit0 + 5,      130, 123,  10,  12},
    {Digit0 + 6,      141, 123,  10,  12},
    {Digit0 + 7,      151, 123,  10,  12},
    {Digit0 + 8,      161, 123,  10,  12},
    {Digit0 + 9,      171, 123,  10,  12},
};
