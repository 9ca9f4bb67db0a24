// Windows' keys as the machine's keys: the virtual-key codes of WM_KEYDOWN
// and WM_SYSKEYDOWN, and the characters of WM_CHAR. Plain C++ with its own
// table of the few virtual-key numbers it needs, so that the translation is
// tested on every build machine, not only under Windows.
#pragma once

#include <cstdint>

#include "platform/machine/key_codes.h"

// The machine's key for a virtual key, or None. Windows itself gives the
// keypad's digits their own virtual keys when Num Lock is on, and the arrow
// and page keys' when it is off, so the state of Num Lock is not needed.
// Extended keys (the keypad's Enter, the arrows beside the keypad) are the
// same keys here as their twins.
PcKey PcKeyForVirtualKey(uint16_t virtualKey);
// A key press (WM_KEYDOWN or WM_SYSKEYDOWN) with its modifiers.
KeyTranslation TranslateVirtualKey(uint16_t virtualKey, bool ctrl, bool alt);
// The codes one WM_CHAR character types (a UTF-16 unit): the printable ASCII
// characters; anything else, control characters included (their keys are
// already taken from WM_KEYDOWN), types nothing. Returns how many were stored.
int TranslateCharacter(uint16_t character, uint8_t* codes, int capacity);
// The same for the character of a key press with its modifiers (the
// WM_KEYDOWN it came from): nothing where the press gives no text
// (TextIsTyped), as with Ctrl+1 or Ctrl+Alt+A.
int TypedCharacter(uint16_t virtualKey, bool ctrl, bool alt, uint16_t character, uint8_t* codes,
                   int capacity);
