// SDL keyboard events in the old key codes: printable text as typed, control
// keys as single codes, extended keys as 0 followed by their scan code.
#pragma once

#include <SDL.h>

#include <cstdint>

enum class KeyAction { None, Codes, Break, ToggleFullScreen };

struct KeyTranslation {
  KeyAction action;
  int count;          // codes used when action is Codes: 1 or 2
  uint8_t codes[2];
};

// A key press that is not printable text. Printable keys give None here:
// their characters arrive as text input.
KeyTranslation TranslateKeyDown(SDL_Keycode key, uint16_t modifiers);
// Printable ASCII characters of a text input event; anything else is dropped.
// Returns how many codes were stored.
int TranslateTextInput(const char* utf8, uint8_t* codes, int capacity);
