// The Windows window's key translation, run on every build machine: each
// key of the shared table as WM_KEYDOWN (or WM_SYSKEYDOWN) and WM_CHAR bring
// it must give the codes every backend gives.
#include <gtest/gtest.h>

#include <vector>

#include "key_cases.h"
#include "platform/win32/win32_keys.h"

namespace {

// What the window queues for one key: the key press's codes, then those of
// the character it types.
std::vector<uint8_t> CodesFor(const KeyCase& c) {
  std::vector<uint8_t> codes;
  const KeyTranslation key = TranslateVirtualKey(c.Vk, c.Ctrl, c.Alt);
  if (key.Action == KeyAction::Codes) codes.assign(key.Codes, key.Codes + key.Count);
  uint8_t typed[4];
  const int count = TypedCharacter(c.Vk, c.Ctrl, c.Alt, c.Char, typed, 4);
  codes.insert(codes.end(), typed, typed + count);
  return codes;
}

TEST(Win32KeysTest, EveryKeyOfTheTableGivesTheSameCodes) {
  for (const KeyCase& c : KeyCases) {
    if (c.Vk == 0 && c.Char == 0) continue;   // no such key on Windows
    EXPECT_EQ(CodesFor(c), std::vector<uint8_t>(c.Codes, c.Codes + c.Count)) << c.What;
  }
}

TEST(Win32KeysTest, CtrlCCtrlBreakAndAltEnterAreTheWindowsOwn) {
  constexpr uint16_t C = 0x43, Cancel = 0x03, Pause = 0x13, Return = 0x0D, F4 = 0x73;
  EXPECT_EQ(TranslateVirtualKey(C, true, false).Action, KeyAction::Break);
  // Ctrl+Break and Ctrl+Pause arrive as the virtual key "cancel".
  EXPECT_EQ(TranslateVirtualKey(Cancel, true, false).Action, KeyAction::Break);
  EXPECT_EQ(TranslateVirtualKey(Pause, true, false).Action, KeyAction::Break);
  // Windows gives AltGr as Ctrl with Alt: it types text, it breaks nothing.
  EXPECT_EQ(TranslateVirtualKey(C, true, true).Action, KeyAction::None);
  EXPECT_EQ(TranslateVirtualKey(Return, false, true).Action, KeyAction::ToggleFullScreen);
  // F4 is the machine's F4 (Alt+F4 is left to Windows by the window itself).
  const KeyTranslation f4 = TranslateVirtualKey(F4, false, false);
  EXPECT_EQ(f4.Count, 2);
  EXPECT_EQ(f4.Codes[1], 62);
}

TEST(Win32KeysTest, CharactersOutsidePrintableAsciiTypeNothing) {
  uint8_t codes[4];
  for (uint16_t c : {0x00, 0x0D, 0x1B, 0x7F, 0xE9, 0x20AC, 0xD83D, 0xDE00})
    EXPECT_EQ(TranslateCharacter(c, codes, 4), 0) << c;
  ASSERT_EQ(TranslateCharacter('~', codes, 4), 1);
  EXPECT_EQ(codes[0], '~');
}

}  // namespace
