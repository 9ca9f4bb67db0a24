// The page's keys, as the browser names them (the DOM KeyboardEvent's key
// and code), turned into the machine's keys. Plain C++: the tests build it
// natively too.
#pragma once

#include "platform/machine/key_codes.h"

struct PageKey {
  KeyTranslation Key;
  // Whether the page's own action for the key (scrolling, moving the focus,
  // going back) gives way to the game. The browser's shortcuts stay its own.
  bool Suppress;
};

// The machine's key for a named key (key "ArrowUp", "PageDown", "F1", ...),
// a letter or a digit, or None. Held with Ctrl or Alt (modified), a key whose
// character is none of those (a layout without Latin letters, Alt on a Mac)
// is the letter or digit at its place (code "KeyC", "Digit1").
PcKey PcKeyForDom(const char* key, const char* code, bool modified);

// A key press in the page: the codes it types (printable text comes as the
// key itself, "a", "A", " "), the break key or full screen, and whether the
// page's default is suppressed.
PageKey TranslateDomKey(const char* key, const char* code, bool ctrl, bool alt, bool meta);
