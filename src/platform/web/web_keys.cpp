#include "platform/web/web_keys.h"

#include <cstring>

namespace {

struct NamedKey {
  const char* Name;
  PcKey Key;
};

// DOM key names. With Num Lock off the keypad sends these names too
// (key "ArrowUp" from code "Numpad8"); with it on, the digit as text.
constexpr NamedKey NamedKeys[] = {
    {"Escape", PcKey::Escape}, {"Esc", PcKey::Escape},         {"Enter", PcKey::Enter},
    {"Backspace", PcKey::Backspace}, {"Tab", PcKey::Tab},      {"ArrowUp", PcKey::Up},
    {"ArrowDown", PcKey::Down}, {"ArrowLeft", PcKey::Left},    {"ArrowRight", PcKey::Right},
    {"Up", PcKey::Up},         {"Down", PcKey::Down},          {"Left", PcKey::Left},
    {"Right", PcKey::Right},   {"PageUp", PcKey::PageUp},      {"PageDown", PcKey::PageDown},
    {"Home", PcKey::Home},     {"End", PcKey::End},            {"Insert", PcKey::Insert},
    {"Delete", PcKey::Delete}, {"Del", PcKey::Delete},         {"F1", PcKey::F1},
    {"F2", PcKey::F2},         {"F3", PcKey::F3},              {"F4", PcKey::F4},
    {"F5", PcKey::F5},         {"F6", PcKey::F6},              {"F7", PcKey::F7},
    {"F8", PcKey::F8},         {"F9", PcKey::F9},              {"F10", PcKey::F10},
    // Ctrl+Pause reaches a page as "Cancel" on some systems.
    {"Pause", PcKey::Pause},   {"Cancel", PcKey::Pause},
};

PcKey Letter(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<PcKey>(int(PcKey::A) + (c - 'a'));
  if (c >= 'A' && c <= 'Z') return static_cast<PcKey>(int(PcKey::A) + (c - 'A'));
  return PcKey::None;
}

// The letter or digit key at a key's place ("KeyC", "Digit1"), whatever the
// layout puts on it.
PcKey KeyAtPlace(const char* code) {
  if (std::strncmp(code, "Key", 3) == 0 && code[3] != 0 && code[4] == 0) return Letter(code[3]);
  if (std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && code[6] == 0)
    return static_cast<PcKey>(int(PcKey::Digit0) + (code[5] - '0'));
  return PcKey::None;
}

// One character of text: a single UTF-8 sequence, not a key name.
bool IsOneCharacter(const char* key) {
  const unsigned char first = static_cast<unsigned char>(key[0]);
  if (first == 0) return false;
  const size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
  return std::strlen(key) == length;
}

bool IsFunctionKey(const char* key) {
  return key[0] == 'F' && key[1] >= '1' && key[1] <= '9' &&
         (key[2] == 0 || (key[2] >= '0' && key[2] <= '9' && key[3] == 0));
}

constexpr KeyTranslation Nothing = {KeyAction::None, 0, {0, 0}};

}  // namespace

PcKey PcKeyForDom(const char* key, const char* code, bool modified) {
  for (const NamedKey& entry : NamedKeys)
    if (std::strcmp(entry.Name, key) == 0) return entry.Key;
  if (!IsOneCharacter(key)) return PcKey::None;
  const PcKey letter = key[1] == 0 ? Letter(key[0]) : PcKey::None;
  if (letter != PcKey::None) return letter;
  if (key[0] >= '0' && key[0] <= '9' && key[1] == 0)
    return static_cast<PcKey>(int(PcKey::Digit0) + (key[0] - '0'));
  // Ctrl+C on a Cyrillic layout (key "с", code "KeyC"), Alt+P on a Mac
  // (key "π", code "KeyP"): the key at that place.
  return modified ? KeyAtPlace(code) : PcKey::None;
}

PageKey TranslateDomKey(const char* key, const char* code, bool ctrl, bool alt, bool meta) {
  // The system's own shortcuts (Cmd on a Mac) never reach the game.
  if (meta || key == nullptr || code == nullptr) return {Nothing, false};
  const PcKey pc = PcKeyForDom(key, code, ctrl || alt);
  KeyTranslation result = TranslateKey(pc, ctrl, alt);
  if (result.Action == KeyAction::None && IsOneCharacter(key) && TextIsTyped(pc, ctrl, alt, key)) {
    // Text, Shift and AltGr included; anything outside ASCII types nothing.
    uint8_t typed[4];
    if (TranslateText(key, typed, 4) == 1) result = {KeyAction::Codes, 1, {typed[0], 0}};
  }
  if (result.Action == KeyAction::None || IsFunctionKey(key)) return {result, false};
  // Without modifiers, or with AltGr (both), the game has the key. With Ctrl
  // alone or Alt alone the browser keeps its shortcuts and menus, except for
  // the game's own two: the break key and full screen.
  if (ctrl == alt) return {result, true};
  if (ctrl) return {result, result.Action == KeyAction::Break};
  return {result, result.Action == KeyAction::ToggleFullScreen};
}
