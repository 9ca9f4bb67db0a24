/*
 * Turns key presses into the codes a DOS program reads, by two separate paths. TranslateKey
 * handles control codes, extended keys and the break key, while printable characters go through
 * TranslateText, with TextIsTyped deciding whether a press may type at all. Nothing is stored
 * between calls, so a backend passes the modifiers each time.
 */
#include "platform/machine/key_codes.h"

namespace {

KeyTranslation Single(uint8_t code) { return {KeyAction::Codes, 1, {code, 0}}; }
KeyTranslation Extended(uint8_t scan) { return {KeyAction::Codes, 2, {0, scan}}; }
constexpr KeyTranslation Nothing = {KeyAction::None, 0, {0, 0}};

struct ScanCode {
  PcKey Key;
  uint8_t Scan;
};

// Extended keys arrive as 0 followed by the key's scan code.
constexpr ScanCode ScanCodes[] = {
    {PcKey::Up, 72},     {PcKey::Down, 80},   {PcKey::Left, 75},     {PcKey::Right, 77},
    {PcKey::PageUp, 73}, {PcKey::PageDown, 81}, {PcKey::Home, 71},   {PcKey::End, 79},
    {PcKey::Insert, 82}, {PcKey::Delete, 83}, {PcKey::F1, 59},       {PcKey::F2, 60},
    {PcKey::F3, 61},     {PcKey::F4, 62},     {PcKey::F5, 63},       {PcKey::F6, 64},
    {PcKey::F7, 65},     {PcKey::F8, 66},     {PcKey::F9, 67},       {PcKey::F10, 68},
};

// This and IsDigit need the letters and the digits to stay consecutive in PcKey; the table lookups
// and code arithmetic below count from A and Digit0.
bool IsLetter(PcKey key) { return key >= PcKey::A && key <= PcKey::Z; }
bool IsDigit(PcKey key) { return key >= PcKey::Digit0 && key <= PcKey::Digit9; }

// The scan codes of the letter keys, A to Z.
constexpr uint8_t LetterScans[] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                   49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
// Alt with 1 ... 9 gives 120 ... 128, Alt+0 129.
uint8_t AltDigitScan(PcKey key) {
  const int digit = int(key) - int(PcKey::Digit0);
  return uint8_t(digit == 0 ? 129 : 119 + digit);
}

}  // namespace

// The order matters: the keys in this switch are settled before the modifiers are looked at, so
// Ctrl+Tab still gives 9.
KeyTranslation TranslateKey(PcKey key, bool ctrl, bool alt) {
  switch (key) {
    case PcKey::Enter:
      return alt ? KeyTranslation{KeyAction::ToggleFullScreen, 0, {0, 0}} : Single(13);
    case PcKey::Escape: return Single(27);
    case PcKey::Backspace: return Single(8);
    case PcKey::Tab: return Single(9);
    default: break;
  }
  // Ctrl with Alt is AltGr on some keyboards, which types text instead.
  if (ctrl && !alt) {
    if (key == PcKey::C || key == PcKey::Pause) return {KeyAction::Break, 0, {0, 0}};
    // C never gets here, as the break key was taken just above.
    if (IsLetter(key)) return Single(static_cast<uint8_t>(1 + int(key) - int(PcKey::A)));
  }
  if (alt && !ctrl) {
    if (IsLetter(key)) return Extended(LetterScans[int(key) - int(PcKey::A)]);
    if (IsDigit(key)) return Extended(AltDigitScan(key));
  }
  // Reached with any modifiers, so Ctrl+Up gives the same 0, 72 as Up. Plain letters and digits
  // are not in the table and give nothing, since they come as typed text.
  for (const ScanCode& entry : ScanCodes)
    if (entry.Key == key) return Extended(entry.Scan);
  return Nothing;
}

int TranslateText(const char* utf8, uint8_t* codes, int capacity) {
  int count = 0;
  for (const char* p = utf8; *p != '\0' && count < capacity; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    // Each byte of a multi-byte UTF-8 character is 128 or more, so such characters drop out
    // without being decoded.
    if (c >= 32 && c < 127) codes[count++] = c;
  }
  return count;
}

bool TextIsTyped(PcKey key, bool ctrl, bool alt, const char* utf8) {
  // Exactly one of Ctrl and Alt is held, so no character is typed.
  if (ctrl != alt) return false;
  if (!ctrl) return true;
  // AltGr: only a character of the layout's own, not the key's plain one.
  const char c = utf8[0] != '\0' && utf8[1] == '\0' ? utf8[0] : '\0';
  // Either case of the key's own letter is refused. Text that is not a single byte leaves c at 0
  // and passes; TranslateText then filters it.
  if (IsLetter(key)) return c != 'a' + (int(key) - int(PcKey::A)) && c != 'A' + (int(key) - int(PcKey::A));
  if (IsDigit(key)) return c != '0' + (int(key) - int(PcKey::Digit0));
  return true;
}
