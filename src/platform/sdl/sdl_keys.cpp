/*
 * Turns an SDL key and its modifier bits into a machine key, then passes that key with the Ctrl
 * and Alt states to the shared key rules. A key press and the text event after it use the same
 * lookup, so both are judged by the same machine key.
 */
#include "platform/sdl/sdl_keys.h"

namespace {

struct SdlKey {
  SDL_Keycode Key;
  PcKey Pc;
  // Marks keys that count only while Num Lock is off; keypad Enter is false, so it works either
  // way.
  bool Keypad;
};

constexpr SdlKey SdlKeys[] = {
    {SDLK_ESCAPE, PcKey::Escape, false},  {SDLK_RETURN, PcKey::Enter, false},
    {SDLK_KP_ENTER, PcKey::Enter, false}, {SDLK_BACKSPACE, PcKey::Backspace, false},
    {SDLK_TAB, PcKey::Tab, false},        {SDLK_UP, PcKey::Up, false},
    {SDLK_DOWN, PcKey::Down, false},      {SDLK_LEFT, PcKey::Left, false},
    {SDLK_RIGHT, PcKey::Right, false},    {SDLK_PAGEUP, PcKey::PageUp, false},
    {SDLK_PAGEDOWN, PcKey::PageDown, false}, {SDLK_HOME, PcKey::Home, false},
    {SDLK_END, PcKey::End, false},        {SDLK_INSERT, PcKey::Insert, false},
    {SDLK_DELETE, PcKey::Delete, false},  {SDLK_F1, PcKey::F1, false},
    {SDLK_F2, PcKey::F2, false},          {SDLK_F3, PcKey::F3, false},
    {SDLK_F4, PcKey::F4, false},          {SDLK_F5, PcKey::F5, false},
    {SDLK_F6, PcKey::F6, false},          {SDLK_F7, PcKey::F7, false},
    {SDLK_F8, PcKey::F8, false},          {SDLK_F9, PcKey::F9, false},
    {SDLK_F10, PcKey::F10, false},        {SDLK_PAUSE, PcKey::Pause, false},
    {SDLK_KP_8, PcKey::Up, true},         {SDLK_KP_2, PcKey::Down, true},
    {SDLK_KP_4, PcKey::Left, true},       {SDLK_KP_6, PcKey::Right, true},
    {SDLK_KP_9, PcKey::PageUp, true},     {SDLK_KP_3, PcKey::PageDown, true},
    {SDLK_KP_7, PcKey::Home, true},       {SDLK_KP_1, PcKey::End, true},
    {SDLK_KP_0, PcKey::Insert, true},     {SDLK_KP_PERIOD, PcKey::Delete, true},
};

}  // namespace

PcKey PcKeyForSdl(SDL_Keycode key, uint16_t modifiers) {
  // Letters and digits map by offset, so PcKey must keep A to Z and Digit0 to Digit9 consecutive:
  // SDLK_c is 2 past SDLK_a and gives PcKey::A + 2.
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<PcKey>(static_cast<int>(PcKey::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<PcKey>(static_cast<int>(PcKey::Digit0) + (key - SDLK_0));
  for (const SdlKey& entry : SdlKeys) {
    if (entry.Key != key) continue;
    // With Num Lock on, keypad 8 gives None here, not Up.
    if (entry.Keypad && (modifiers & KMOD_NUM)) return PcKey::None;
    return entry.Pc;
  }
  return PcKey::None;
}

KeyTranslation TranslateSdlKey(SDL_Keycode key, uint16_t modifiers) {
  // KMOD_CTRL and KMOD_ALT each combine the left and right bits, so either side counts.
  return TranslateKey(PcKeyForSdl(key, modifiers), (modifiers & KMOD_CTRL) != 0,
                      (modifiers & KMOD_ALT) != 0);
}

bool SdlTextIsTyped(SDL_Keycode key, uint16_t modifiers, const char* text) {
  return TextIsTyped(PcKeyForSdl(key, modifiers), (modifiers & KMOD_CTRL) != 0,
                     (modifiers & KMOD_ALT) != 0, text);
}
