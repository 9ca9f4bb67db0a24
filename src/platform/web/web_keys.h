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

// The machine's key for a named key (key "ArrowUp", "PageDown", "F1", ...)
// or a letter, or None. A Ctrl combination on a layout without Latin letters
// still finds its letter from the key's place (code "KeyC").
PcKey PcKeyForDom(const char* key, const char* code, bool ctrl);

// A key press in the page: the codes it types (printable text comes as the
// key itself, "a", "A", " "), the break key or full screen, and whether the
// page's default is suppressed.
PageKey TranslateDomKey(const char* key, const char* code, bool ctrl, bool alt, bool meta);
