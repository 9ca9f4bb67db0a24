// SDL's keys as the machine's keys.
#pragma once

#include <SDL.h>

#include "platform/machine/key_codes.h"

// The machine's key for an SDL key, or None. The keypad's arrows and page
// keys count only without Num Lock; with it the keypad types digits.
PcKey PcKeyForSdl(SDL_Keycode key, uint16_t modifiers);
// The whole translation of a key press, modifiers included.
KeyTranslation TranslateSdlKey(SDL_Keycode key, uint16_t modifiers);
// Whether the text event that follows a key press types its text (AltGr's
// "@" does, Alt+P's "p" does not).
bool SdlTextIsTyped(SDL_Keycode key, uint16_t modifiers, const char* text);
