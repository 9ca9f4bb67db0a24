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
};

enum class KeyAction : uint8_t { None, Codes, Break, ToggleFullScreen };

struct KeyTranslation {
  KeyAction Action;
  int Count;          // codes, when Action is Codes: 1, or 2 for 0 and a scan code
  uint8_t Codes[2];
};

// A key press as the machine takes it. Printable characters are not keys
// here (they come as typed text, see TranslateText): a letter
// gives codes only with Ctrl. Alt+Enter switches full screen; Ctrl+C and
// Ctrl+Pause are the break key.
KeyTranslation TranslateKey(PcKey key, bool ctrl, bool alt);

// Typed text (UTF-8): the printable ASCII characters, one code each;
// anything else is dropped. Returns how many codes were stored.
int TranslateText(const char* utf8, uint8_t* codes, int capacity);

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
