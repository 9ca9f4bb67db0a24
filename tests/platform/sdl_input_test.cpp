// Keyboard and mouse as the window's driver reports them to the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/key_fifo.h"
#include "platform/sdl/key_translate.h"
#include "platform/sdl/pointer_state.h"

namespace {

// ---- key codes -------------------------------------------------------------

std::vector<int> Codes(const KeyTranslation& key) {
  // Other actions also give an empty list, so {} in a table does not tell None from Break or
  // ToggleFullScreen; tests that care compare the action itself.
  if (key.action != KeyAction::Codes) return {};
  return std::vector<int>(key.codes, key.codes + key.count);
}

struct KeyCase {
  SDL_Keycode key;
  uint16_t modifiers;
  std::vector<int> codes;
};

// Extended keys send two codes, a 0 and then their own: F1 to F10 give 59 to 68 there. Ctrl with a
// letter gives its place in the alphabet, so z is 26 and h is 8, the same code as Backspace.
TEST(KeyTranslateTest, ControlAndExtendedKeys) {
  const KeyCase cases[] = {
      {SDLK_RETURN, 0, {13}},         {SDLK_KP_ENTER, 0, {13}},
      {SDLK_ESCAPE, 0, {27}},         {SDLK_BACKSPACE, 0, {8}},
      {SDLK_TAB, 0, {9}},             {SDLK_TAB, KMOD_LSHIFT, {9}},
      {SDLK_UP, 0, {0, 72}},          {SDLK_DOWN, 0, {0, 80}},
      {SDLK_LEFT, 0, {0, 75}},        {SDLK_RIGHT, 0, {0, 77}},
      {SDLK_PAGEUP, 0, {0, 73}},      {SDLK_PAGEDOWN, 0, {0, 81}},
      {SDLK_HOME, 0, {0, 71}},        {SDLK_END, 0, {0, 79}},
      {SDLK_INSERT, 0, {0, 82}},      {SDLK_DELETE, 0, {0, 83}},
      {SDLK_F1, 0, {0, 59}},          {SDLK_F5, 0, {0, 63}},
      {SDLK_F10, 0, {0, 68}},         {SDLK_UP, KMOD_LSHIFT, {0, 72}},
      {SDLK_a, KMOD_LCTRL, {1}},      {SDLK_z, KMOD_RCTRL, {26}},
      {SDLK_h, KMOD_LCTRL | KMOD_LSHIFT, {8}},
      // The keypad moves without Num Lock and types digits (as text) with it.
      {SDLK_KP_8, 0, {0, 72}},        {SDLK_KP_3, 0, {0, 81}},
      {SDLK_KP_PERIOD, 0, {0, 83}},   {SDLK_KP_8, KMOD_NUM, {}},
      // Printable keys arrive as text input, not here.
      {SDLK_a, 0, {}},                {SDLK_a, KMOD_LSHIFT, {}},
      {SDLK_SPACE, 0, {}},            {SDLK_1, 0, {}},
      {SDLK_LSHIFT, KMOD_LSHIFT, {}}, {SDLK_F11, 0, {}},
      // Ctrl with Alt is AltGr, which types its own text.
      {SDLK_q, KMOD_LCTRL | KMOD_RALT, {}},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(Codes(TranslateKeyDown(c.key, c.modifiers)), c.codes)
        << SDL_GetKeyName(c.key) << " mod " << c.modifiers;
  }
}

// By the rule for Ctrl letters, C would send code 3, so it has to be told apart before that rule
// applies. Pause breaks only together with Ctrl.
TEST(KeyTranslateTest, CtrlCIsTheBreakKeyAndNeverAKeyCode) {
  const uint16_t ctrls[] = {KMOD_LCTRL, KMOD_RCTRL, KMOD_LCTRL | KMOD_LSHIFT};
  for (uint16_t mod : ctrls) {
    const KeyTranslation key = TranslateKeyDown(SDLK_c, mod);
    EXPECT_EQ(key.action, KeyAction::Break);
    EXPECT_EQ(TranslateKeyDown(SDLK_PAUSE, mod).action, KeyAction::Break);
  }
  EXPECT_EQ(TranslateKeyDown(SDLK_c, 0).action, KeyAction::None);
  EXPECT_EQ(TranslateKeyDown(SDLK_PAUSE, 0).action, KeyAction::None);
}

// The code list must be empty as well, or the game would also receive a 13 for the Enter.
TEST(KeyTranslateTest, AltEnterSwitchesFullScreenInsteadOfTyping) {
  for (SDL_Keycode key : {SDLK_RETURN, SDLK_KP_ENTER}) {
    for (uint16_t mod : {KMOD_LALT, KMOD_RALT}) {
      const KeyTranslation t = TranslateKeyDown(key, mod);
      EXPECT_EQ(t.action, KeyAction::ToggleFullScreen);
      EXPECT_TRUE(Codes(t).empty());
    }
  }
}

// The text is UTF-8, and bytes outside printable ASCII are dropped: the three bytes of the euro
// sign vanish and the letters around it stay.
TEST(KeyTranslateTest, TextInputKeepsPrintableAsciiOnly) {
  uint8_t codes[32];
  struct {
    const char* text;
    std::string expected;
  } cases[] = {
      {"A", "A"},
      {"a b~", "a b~"},
      {"\xC3\xA9", ""},           // e acute
      {"x\xE2\x82\xACy", "xy"},   // euro sign between two letters
      {"\x7F", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const int n = TranslateTextInput(c.text, codes, int(sizeof codes));
    EXPECT_EQ(std::string(codes, codes + n), c.expected) << c.text;
  }
  // The result is the number of codes stored, held to the capacity of 3, not the length of the
  // text.
  EXPECT_EQ(TranslateTextInput("abcdef", codes, 3), 3);
}

// ---- key queue -------------------------------------------------------------

TEST(KeyFifoTest, KeepsOrderAcrossTheWrap) {
  KeyFifo fifo = {};
  int expected = 0;
  // This single code shifts the pairs that follow to odd positions, so in a queue of even size one
  // pair is split across the end. It also keeps the queue from running empty between rounds.
  const uint8_t first = 0;
  FifoPush(fifo, &first, 1);
  int next = 1;
  for (int round = 0; round < 3 * KeyFifoSize; ++round) {
    const uint8_t codes[2] = {uint8_t(next), uint8_t(next + 1)};
    ASSERT_TRUE(FifoPush(fifo, codes, 2));
    next += 2;
    ASSERT_EQ(FifoPop(fifo), uint8_t(expected++));
    ASSERT_EQ(FifoPop(fifo), uint8_t(expected++));
  }
  while (!FifoEmpty(fifo)) ASSERT_EQ(FifoPop(fifo), uint8_t(expected++));
  EXPECT_EQ(expected, next);
}

// With one place free, a two-code key must be refused whole, since a lone 0 would make the game
// take the next key for its second half. The single letter then still fits, which shows that the
// refused push used up nothing.
TEST(KeyFifoTest, AFullQueueDropsWholeKeysOnly) {
  KeyFifo fifo = {};
  const uint8_t letter = 'x';
  for (int i = 0; i < KeyFifoSize - 1; ++i) ASSERT_TRUE(FifoPush(fifo, &letter, 1));
  const uint8_t up[2] = {0, 72};
  EXPECT_FALSE(FifoPush(fifo, up, 2));   // one free place: the second code would be lost
  EXPECT_TRUE(FifoPush(fifo, &letter, 1));
  EXPECT_FALSE(FifoPush(fifo, &letter, 1));
  int count = 0;
  while (!FifoEmpty(fifo)) {
    EXPECT_EQ(FifoPop(fifo), 'x');
    ++count;
  }
  EXPECT_EQ(count, KeyFifoSize);
  FifoPush(fifo, up, 2);
  FifoClear(fifo);
  EXPECT_TRUE(FifoEmpty(fifo));
}

// ---- picture placement -----------------------------------------------------

TEST(LetterboxTest, FourToThreeCentredWithBars) {
  struct {
    int width, height;
    PictureRect rect;
  } cases[] = {
      {960, 720, {0, 0, 960, 720}},     {1200, 600, {200, 0, 800, 600}},
      {800, 1000, {0, 200, 800, 600}},  {1920, 1080, {240, 0, 1440, 1080}},
      {321, 240, {0, 0, 320, 240}},     {0, 100, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const PictureRect r = LetterboxRect(c.width, c.height);
    EXPECT_EQ(r.x, c.rect.x) << c.width << "x" << c.height;
    EXPECT_EQ(r.y, c.rect.y) << c.width << "x" << c.height;
    EXPECT_EQ(r.width, c.rect.width) << c.width << "x" << c.height;
    EXPECT_EQ(r.height, c.rect.height) << c.width << "x" << c.height;
  }
}

// Positions are scaled from the picture's corner and rounded down: x 202 gives 2 * 320 / 800 =
// 0.8, so 0, while 203 gives 1.2, so 1. A point outside returns false but still sets x and y to
// the nearest edge pixel.
TEST(WindowToPictureTest, MapsAndClampsIntoThePicture) {
  const PictureRect rect = {200, 0, 800, 600};   // 1200 x 600 window
  struct {
    int wx, wy, x, y;
    bool inside;
  } cases[] = {
      {200, 0, 0, 0, true},        {999, 599, 319, 199, true},
      {600, 300, 160, 100, true},  {202, 2, 0, 0, true},
      {203, 3, 1, 1, true},        {100, 300, 0, 100, false},
      {199, -4, 0, 0, false},      {1000, 600, 319, 199, false},
      {5000, 5000, 319, 199, false},
  };
  for (const auto& c : cases) {
    // The result is never negative, so -1 would reveal an output that was left unset.
    int x = -1, y = -1;
    EXPECT_EQ(WindowToPicture(rect, c.wx, c.wy, x, y), c.inside) << c.wx << "," << c.wy;
    EXPECT_EQ(x, c.x) << c.wx << "," << c.wy;
    EXPECT_EQ(y, c.y) << c.wx << "," << c.wy;
  }
}

// A picture pixel spans 960 / 320 = 3 window pixels across and 720 / 200 = 3.6 down, so none may
// be skipped. The results index the arrays directly, which relies on WindowToPicture keeping them
// inside the picture.
TEST(WindowToPictureTest, EveryPicturePixelIsReachedAtTheDefaultSize) {
  const PictureRect rect = LetterboxRect(960, 720);
  bool seenX[PictureWidth] = {}, seenY[PictureHeight] = {};
  for (int w = 0; w < 960; ++w) {
    int x, y;
    WindowToPicture(rect, w, 0, x, y);
    seenX[x] = true;
  }
  for (int h = 0; h < 720; ++h) {
    int x, y;
    WindowToPicture(rect, 0, h, x, y);
    seenY[y] = true;
  }
  for (bool seen : seenX) EXPECT_TRUE(seen);
  for (bool seen : seenY) EXPECT_TRUE(seen);
}

// ---- mouse driver ----------------------------------------------------------

struct Reading {
  int x, y, buttons;
  bool operator==(const Reading&) const = default;
};

// GoogleTest finds this operator through the type's namespace and uses it to print readings that
// differ.
std::ostream& operator<<(std::ostream& out, const Reading& r) {
  return out << "(" << r.x << ", " << r.y << ", buttons " << r.buttons << ")";
}

// Drives the mouse through four registers: the function number goes in regs[0] and its arguments
// in regs[2] and regs[3]. Function 3 answers with the buttons in regs[1] and the position in
// regs[2] and regs[3].
class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override { Call(0); }
  void Call(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
    regs[0] = function;
    // Cleared so that the buttons of an earlier reading cannot pass for a new answer.
    regs[1] = 0;
    regs[2] = cx;
    regs[3] = dx;
    PointerDriverCall(pointer, regs);
  }
  // A reading is not passive: it uses up a click that was pressed and released since the last one,
  // so two calls in a row can differ.
  Reading Read() {
    Call(3);
    return {int16_t(regs[2]), int16_t(regs[3]), regs[1]};
  }
  PointerState pointer = {};
  uint16_t regs[4] = {};
};

// The range of 50 to 60 is set first so that reaching 319 after the reset proves it was lifted.
TEST_F(PointerTest, ResetCentresAndReportsTheDriver) {
  PointerMoved(pointer, 10, 10);
  Call(7, 50, 60);
  Call(0);
  EXPECT_EQ(regs[0], 0xFFFF);
  EXPECT_EQ(Read(), (Reading{160, 100, 0}));
  PointerMoved(pointer, 319, 0);   // the whole picture is in range again
  EXPECT_EQ(Read(), (Reading{319, 0, 0}));
}

TEST_F(PointerTest, StartUpSequenceReadsTheMiddleUntilTheMouseMoves) {
  Call(7, 0, 319);
  Call(8, 0, 199);
  Call(4, 160, 100);
  EXPECT_EQ(Read(), (Reading{160, 100, 0}));
  EXPECT_EQ(Read(), (Reading{160, 100, 0}));
  PointerMoved(pointer, 12, 34);
  EXPECT_EQ(Read(), (Reading{12, 34, 0}));
}

TEST_F(PointerTest, RangesConfineMovesAndSetPositions) {
  Call(7, 20, 300);
  Call(8, 150, 10);   // given the wrong way round: still 10..150
  PointerMoved(pointer, 0, 199);
  EXPECT_EQ(Read(), (Reading{20, 150, 0}));
  PointerMoved(pointer, 319, 0);
  EXPECT_EQ(Read(), (Reading{300, 10, 0}));
  // The -5 travels as 65531 and must be read as signed: it is held to 20, the low end, not to 300.
  Call(4, uint16_t(-5), 400);
  EXPECT_EQ(Read(), (Reading{20, 150, 0}));
  Call(4, 100, 50);
  EXPECT_EQ(Read(), (Reading{100, 50, 0}));
  Call(7, 110, 120);   // a new range pulls the pointer into it
  EXPECT_EQ(Read(), (Reading{110, 50, 0}));
}

TEST_F(PointerTest, SetPositionMovesTheGamePointer) {
  PointerMoved(pointer, 200, 150);
  Call(4, 0, 0);
  EXPECT_EQ(Read(), (Reading{0, 0, 0}));
}

// The mask adds 1 for left, 2 for right and 4 for middle, so left and middle together read 5.
TEST_F(PointerTest, EveryButtonCountsInTheMask) {
  PointerButton(pointer, LeftButton, true);
  EXPECT_EQ(Read().buttons, 1);
  PointerButton(pointer, MiddleButton, true);
  EXPECT_EQ(Read().buttons, 5);
  PointerButton(pointer, LeftButton, false);
  EXPECT_EQ(Read().buttons, 4);
  PointerButton(pointer, MiddleButton, false);
  PointerButton(pointer, RightButton, true);
  EXPECT_EQ(Read().buttons, 2);
  PointerButton(pointer, RightButton, false);
  EXPECT_EQ(Read().buttons, 0);
}

// The button is already up at the first reading, yet the press is kept and reported once, so a
// game that polls slowly does not miss it.
TEST_F(PointerTest, AQuickClickBetweenTwoReadingsIsDownThenUp) {
  EXPECT_EQ(Read().buttons, 0);
  PointerButton(pointer, LeftButton, true);
  PointerButton(pointer, LeftButton, false);
  EXPECT_EQ(Read().buttons, 1);
  EXPECT_EQ(Read().buttons, 0);
  EXPECT_EQ(Read().buttons, 0);
}

// The press was already reported while the button was held, so its release leaves nothing more to
// report.
TEST_F(PointerTest, AHeldButtonStaysDownAcrossReadings) {
  PointerButton(pointer, RightButton, true);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Read().buttons, 2);
  PointerButton(pointer, RightButton, false);
  EXPECT_EQ(Read().buttons, 0);
}

// A finished click waits for the next reading; forgetting presses and function 0 each discard it.
TEST_F(PointerTest, ForgottenPressesAndResetDropUnreportedClicks) {
  PointerButton(pointer, LeftButton, true);
  PointerButton(pointer, LeftButton, false);
  PointerForgetPresses(pointer);
  EXPECT_EQ(Read().buttons, 0);
  PointerButton(pointer, MiddleButton, true);
  PointerButton(pointer, MiddleButton, false);
  Call(0);
  EXPECT_EQ(Read().buttons, 0);
  // A button still held is not forgotten: it is down.
  PointerButton(pointer, LeftButton, true);
  PointerForgetPresses(pointer);
  EXPECT_EQ(Read().buttons, 1);
}

// The arguments 300 and 190 would show up in the reading if one of these calls took them as a
// position.
TEST_F(PointerTest, OtherFunctionsChangeNothing) {
  PointerMoved(pointer, 7, 8);
  for (uint16_t function : {1, 2, 5, 6, 9, 33, 0xFFFF}) {
    Call(function, 300, 190);
  }
  EXPECT_EQ(Read(), (Reading{7, 8, 0}));
}

}  // namespace
