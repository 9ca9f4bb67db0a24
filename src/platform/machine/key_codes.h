// The keys of the machine's keyboard and the codes they put in the key queue,
// for every backend: each turns its own key events into these names, so a key
// gives the same codes in the window, the page, on Windows and in a script.
#pragma once

#include <cstdint>

enum class PcKey : uint8_t {
  None,
  Escape, Enter, Backspace, Tab,
  Up, Down, Left, Right, PageUp, PageDown, Home, End, Insert, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  Pause,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
};

enum class KeyAction : uint8_t { None, Codes, Break, ToggleFullScreen };

struct KeyTranslation {
  KeyAction Action;
  int Count;          // codes, when Action is Codes: 1, or 2 for 0 and a scan code
  uint8_t Codes[2];
};

// The modifiers, as a DOS program reads them from the PC's keyboard BIOS: a
// key held with Ctrl or with Alt never gives its character. Ctrl with a
// letter gives its control code (Ctrl+A 1 ... Ctrl+Z 26), Ctrl+C and
// Ctrl+Pause are the break key; Alt with a letter or a digit gives 0 and the
// key's scan code (Alt+P 0, 25; Alt+1 0, 120); every other key held with
// Ctrl or Alt alone gives nothing, except those without a character (Esc,
// Enter, Tab, Backspace, the arrows, the page keys, F1 to F10), which give
// their codes whatever is held, and Alt+Enter, which switches full screen.
// Ctrl with Alt is AltGr on many keyboards: it gives the character the
// layout puts there ("@" on a German Q), and nothing on a key that has no
// such character (Ctrl+Alt+A on a US keyboard).

// A key press as the machine takes it. Printable characters are not keys
// here (they come as typed text, see TranslateText and TextIsTyped).
KeyTranslation TranslateKey(PcKey key, bool ctrl, bool alt);

// Typed text (UTF-8): the printable ASCII characters, one code each;
// anything else is dropped. Returns how many codes were stored.
int TranslateText(const char* utf8, uint8_t* codes, int capacity);

// Whether the text that a press of this key (a letter, a digit, or None for
// another key) types with these modifiers reaches the program (see above).
bool TextIsTyped(PcKey key, bool ctrl, bool alt, const char* utf8);

// The names the headless script uses for keys, and their codes.
struct KeyName {
  const char* Name;
  int Count;
  uint8_t Codes[2];
};
inline constexpr KeyName ScriptKeyNames[] = {
    {"esc", 1, {27, 0}},   {"enter", 1, {13, 0}}, {"space", 1, {32, 0}},
    {"backspace", 1, {8, 0}}, {"tab", 1, {9, 0}}, {"up", 2, {0, 72}},
    {"down", 2, {0, 80}},  {"left", 2, {0, 75}},  {"right", 2, {0, 77}},
    {"pgup", 2, {0, 73}},  {"pgdn", 2, {0, 81}},  {"home", 2, {0, 71}},
    {"end", 2, {0, 79}},
};
