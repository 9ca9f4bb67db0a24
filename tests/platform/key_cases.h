// Every key a player can press, as each backend receives it, and the codes
// the program must read for it: one table that the tests of every backend's
// key translation run through. A null or zero entry means that backend has no
// such key event.
#pragma once

#include <cstdint>

#if __has_include(<SDL.h>)
#include <SDL.h>
#else
// Built where there is no SDL (the Windows tests): the SDL column is carried
// but never read, and these names stand in for SDL's.
using SDL_Keycode = int;
enum StandInSdlKey : int {
  SDLK_UNKNOWN, SDLK_ESCAPE, SDLK_RETURN, SDLK_KP_ENTER, SDLK_BACKSPACE, SDLK_TAB, SDLK_SPACE,
  SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_HOME, SDLK_END,
  SDLK_INSERT, SDLK_DELETE, SDLK_F1, SDLK_F10, SDLK_F11, SDLK_KP_3, SDLK_KP_8, SDLK_a, SDLK_h,
  SDLK_z, SDLK_BACKQUOTE, SDLK_QUOTE, SDLK_p, SDLK_q, SDLK_1, SDLK_3,
};
enum StandInSdlModifier : uint16_t {
  KMOD_LSHIFT = 1, KMOD_LCTRL = 2, KMOD_RCTRL = 4, KMOD_LALT = 8, KMOD_NUM = 16, KMOD_MODE = 32,
};
#endif

struct KeyCase {
  const char* What;
  // The window (SDL): the key event and the text it types.
  SDL_Keycode Sdl;
  uint16_t SdlModifiers;
  const char* Text;
  // The headless script's words for it.
  const char* Script;
  // The page: the DOM KeyboardEvent's key and code, Ctrl and Alt held.
  const char* DomKey;
  const char* DomCode;
  bool Ctrl, Alt;
  // Windows: the virtual-key code, whether it is an extended key, and the
  // character WM_CHAR brings (0 for none).
  uint16_t Vk;
  bool VkExtended;
  uint16_t Char;
  // What the program reads: 1 code, 2 for 0 and a scan code, 0 for nothing.
  int Count;
  uint8_t Codes[2];
};

inline constexpr KeyCase KeyCases[] = {
    {"Esc", SDLK_ESCAPE, 0, nullptr, "esc", "Escape", "Escape", false, false, 0x1B, false, 0x1B, 1, {27, 0}},
    {"Enter", SDLK_RETURN, 0, nullptr, "enter", "Enter", "Enter", false, false, 0x0D, false, 0x0D, 1, {13, 0}},
    {"keypad Enter", SDLK_KP_ENTER, 0, nullptr, "enter", "Enter", "NumpadEnter", false, false, 0x0D, true, 0x0D, 1, {13, 0}},
    {"Backspace", SDLK_BACKSPACE, 0, nullptr, "backspace", "Backspace", "Backspace", false, false, 0x08, false, 0x08, 1, {8, 0}},
    {"Tab", SDLK_TAB, 0, nullptr, "tab", "Tab", "Tab", false, false, 0x09, false, 0x09, 1, {9, 0}},
    {"space", SDLK_SPACE, 0, " ", "space", " ", "Space", false, false, 0x20, false, ' ', 1, {32, 0}},
    {"Up", SDLK_UP, 0, nullptr, "up", "ArrowUp", "ArrowUp", false, false, 0x26, true, 0, 2, {0, 72}},
    {"Down", SDLK_DOWN, 0, nullptr, "down", "ArrowDown", "ArrowDown", false, false, 0x28, true, 0, 2, {0, 80}},
    {"Left", SDLK_LEFT, 0, nullptr, "left", "ArrowLeft", "ArrowLeft", false, false, 0x25, true, 0, 2, {0, 75}},
    {"Right", SDLK_RIGHT, 0, nullptr, "right", "ArrowRight", "ArrowRight", false, false, 0x27, true, 0, 2, {0, 77}},
    {"Page Up", SDLK_PAGEUP, 0, nullptr, "pgup", "PageUp", "PageUp", false, false, 0x21, true, 0, 2, {0, 73}},
    {"Page Down", SDLK_PAGEDOWN, 0, nullptr, "pgdn", "PageDown", "PageDown", false, false, 0x22, true, 0, 2, {0, 81}},
    {"Home", SDLK_HOME, 0, nullptr, "home", "Home", "Home", false, false, 0x24, true, 0, 2, {0, 71}},
    {"End", SDLK_END, 0, nullptr, "end", "End", "End", false, false, 0x23, true, 0, 2, {0, 79}},
    {"Insert", SDLK_INSERT, 0, nullptr, "0 82", "Insert", "Insert", false, false, 0x2D, true, 0, 2, {0, 82}},
    {"Delete", SDLK_DELETE, 0, nullptr, "0 83", "Delete", "Delete", false, false, 0x2E, true, 0, 2, {0, 83}},
    {"F1", SDLK_F1, 0, nullptr, "0 59", "F1", "F1", false, false, 0x70, false, 0, 2, {0, 59}},
    {"F10", SDLK_F10, 0, nullptr, "0 68", "F10", "F10", false, false, 0x79, false, 0, 2, {0, 68}},
    {"keypad 8 without Num Lock", SDLK_KP_8, 0, nullptr, "up", "ArrowUp", "Numpad8", false, false, 0x26, false, 0, 2, {0, 72}},
    {"keypad 3 without Num Lock", SDLK_KP_3, 0, nullptr, "pgdn", "PageDown", "Numpad3", false, false, 0x22, false, 0, 2, {0, 81}},
    {"keypad 8 with Num Lock", SDLK_KP_8, KMOD_NUM, "8", "\"8\"", "8", "Numpad8", false, false, 0x68, false, '8', 1, {'8', 0}},
    {"Ctrl+A", SDLK_a, KMOD_LCTRL, nullptr, "1", "a", "KeyA", true, false, 0x41, false, 0x01, 1, {1, 0}},
    {"Ctrl+Z", SDLK_z, KMOD_RCTRL, nullptr, "26", "z", "KeyZ", true, false, 0x5A, false, 0x1A, 1, {26, 0}},
    {"a", SDLK_a, 0, "a", "\"a\"", "a", "KeyA", false, false, 0x41, false, 'a', 1, {'a', 0}},
    {"Shift+A", SDLK_a, KMOD_LSHIFT, "A", "\"A\"", "A", "KeyA", false, false, 0x41, false, 'A', 1, {'A', 0}},
    {"a capital H, which scrolls the help like Up", SDLK_h, KMOD_LSHIFT, "H", "\"H\"", "H", "KeyH", false, false, 0x48, false, 'H', 1, {'H', 0}},
    {"tilde", SDLK_BACKQUOTE, KMOD_LSHIFT, "~", "\"~\"", "~", "Backquote", false, false, 0xC0, false, '~', 1, {'~', 0}},
    {"a double quote", SDLK_QUOTE, KMOD_LSHIFT, "\"", "34", "\"", "Quote", false, false, 0xDE, false, '"', 1, {'"', 0}},
    {"Alt+Enter switches full screen and types nothing", SDLK_RETURN, KMOD_LALT, nullptr, nullptr, "Enter", "Enter", false, true, 0x0D, false, 0, 0, {0, 0}},
    {"a letter outside ASCII types nothing", SDLK_UNKNOWN, 0, "\xc3\xa9", nullptr, "\xc3\xa9", "KeyE", false, false, 0, false, 0xE9, 0, {0, 0}},
    {"F11 is not a key of the machine", SDLK_F11, 0, nullptr, nullptr, "F11", "F11", false, false, 0x7A, false, 0, 0, {0, 0}},
    // Held with Ctrl or Alt a key gives no character: Alt with a letter or a
    // digit gives 0 and its scan code, as a PC's BIOS does; Ctrl with Alt is
    // AltGr, which types the layout's own character there and nothing else.
    {"Alt+P", SDLK_p, KMOD_LALT, "p", "0 25", "p", "KeyP", false, true, 0x50, false, 'p', 2, {0, 25}},
    {"Alt+Shift+P", SDLK_p, KMOD_LALT | KMOD_LSHIFT, "P", "0 25", "P", "KeyP", false, true, 0x50, false, 'P', 2, {0, 25}},
    {"Alt+1", SDLK_1, KMOD_LALT, "1", "0 120", "1", "Digit1", false, true, 0x31, false, '1', 2, {0, 120}},
    {"Alt+Q does not turn the help's page as a capital Q does", SDLK_q, KMOD_LALT, "q", "0 16", "q", "KeyQ", false, true, 0x51, false, 'q', 2, {0, 16}},
    {"Ctrl+1 types nothing", SDLK_1, KMOD_LCTRL, "1", nullptr, "1", "Digit1", true, false, 0x31, false, 0, 0, {0, 0}},
    {"Ctrl+Alt+A types nothing", SDLK_a, KMOD_LCTRL | KMOD_LALT, "a", nullptr, "a", "KeyA", true, true, 0x41, false, 0, 0, {0, 0}},
    {"AltGr+Q on a German keyboard types @", SDLK_q, KMOD_MODE, "@", "\"@\"", "@", "KeyQ", true, true, 0, false, '@', 1, {'@', 0}},
};
