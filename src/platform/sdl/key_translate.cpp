/*
 * Turns SDL key presses and text input into key codes or window actions. A press is tested against
 * Return, the other plain control keys, the Ctrl combinations and last the extended key table, and
 * the first match decides. Characters take the separate text path, so a printable key is not
 * queued twice.
 */
#include "platform/sdl/key_translate.h"

namespace {

KeyTranslation Single(uint8_t code) { return {KeyAction::Codes, 1, {code, 0}}; }
KeyTranslation Extended(uint8_t scan) { return {KeyAction::Codes, 2, {0, scan}}; }
constexpr KeyTranslation Nothing = {KeyAction::None, 0, {0, 0}};

struct ExtendedKey {
  SDL_Keycode key;
  uint8_t scan;
  bool keypad;   // only without Num Lock; with it the keypad types digits
};

constexpr ExtendedKey ExtendedKeys[] = {
    {SDLK_UP, 72, false},       {SDLK_DOWN, 80, false},     {SDLK_LEFT, 75, false},
    {SDLK_RIGHT, 77, false},    {SDLK_PAGEUP, 73, false},   {SDLK_PAGEDOWN, 81, false},
    {SDLK_HOME, 71, false},     {SDLK_END, 79, false},      {SDLK_INSERT, 82, false},
    {SDLK_DELETE, 83, false},   {SDLK_F1, 59, false},       {SDLK_F2, 60, false},
    {SDLK_F3, 61, false},       {SDLK_F4, 62, false},       {SDLK_F5, 63, false},
    {SDLK_F6, 64, false},       {SDLK_F7, 65, false},       {SDLK_F8, 66, false},
    {SDLK_F9, 67, false},       {SDLK_F10, 68, false},      {SDLK_KP_8, 72, true},
    {SDLK_KP_2, 80, true},      {SDLK_KP_4, 75, true},      {SDLK_KP_6, 77, true},
    {SDLK_KP_9, 73, true},      {SDLK_KP_3, 81, true},      {SDLK_KP_7, 71, true},
    {SDLK_KP_1, 79, true},      {SDLK_KP_0, 82, true},      {SDLK_KP_PERIOD, 83, true},
};

}  // namespace

KeyTranslation TranslateKeyDown(SDL_Keycode key, uint16_t modifiers) {
  const bool alt = modifiers & KMOD_ALT;
  const bool ctrl = modifiers & KMOD_CTRL;
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
    // Tested ahead of Ctrl, so Ctrl+Enter still gives 13.
    return alt ? KeyTranslation{KeyAction::ToggleFullScreen, 0, {0, 0}} : Single(13);
  }
  if (key == SDLK_ESCAPE) return Single(27);
  if (key == SDLK_BACKSPACE) return Single(8);
  if (key == SDLK_TAB) return Single(9);
  // Ctrl with Alt is AltGr on some systems, which types text instead.
  if (ctrl && !alt) {
    // Must precede the letter range below, which would turn Ctrl+C into plain code 3.
    if (key == SDLK_c || key == SDLK_PAUSE) return {KeyAction::Break, 0, {0, 0}};
    // SDL's letter key codes are consecutive, so Ctrl+A gives 1 and Ctrl+Z gives 26.
    if (key >= SDLK_a && key <= SDLK_z) return Single(uint8_t(key - SDLK_a + 1));
  }
  for (const ExtendedKey& entry : ExtendedKeys) {
    if (entry.key != key) continue;
    // With Num Lock on, the digit comes as text input; a code here as well would make one press
    // count as two keys.
    if (entry.keypad && (modifiers & KMOD_NUM)) return Nothing;
    return Extended(entry.scan);
  }
  return Nothing;
}

int TranslateTextInput(const char* utf8, uint8_t* codes, int capacity) {
  int count = 0;
  for (const char* p = utf8; *p != '\0' && count < capacity; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    // Bytes of a multi-byte UTF-8 character are all 128 or more, so such a character is dropped
    // whole and leaves no stray codes.
    if (c >= 32 && c < 127) codes[count++] = c;
  }
  return count;
}
