/*
 * Windows' virtual keys and WM_CHAR units are turned into the terms of the shared key translator.
 * A virtual key becomes a PcKey for TranslateKey, and a UTF-16 unit becomes a short UTF-8 string
 * for TranslateText. Nothing is kept between calls, so a character that depends on its key press
 * is passed together with that press.
 */
#include "platform/win32/win32_keys.h"

namespace {

struct VirtualKey {
  uint16_t Code;
  PcKey Key;
};

// Windows' virtual-key numbers for the keys the machine has.
constexpr VirtualKey VirtualKeys[] = {
    {0x1B, PcKey::Escape},   {0x0D, PcKey::Enter},  {0x08, PcKey::Backspace},
    {0x09, PcKey::Tab},      {0x26, PcKey::Up},     {0x28, PcKey::Down},
    {0x25, PcKey::Left},     {0x27, PcKey::Right},  {0x21, PcKey::PageUp},
    {0x22, PcKey::PageDown}, {0x24, PcKey::Home},   {0x23, PcKey::End},
    {0x2D, PcKey::Insert},   {0x2E, PcKey::Delete}, {0x13, PcKey::Pause},
    // Ctrl+Pause arrives as its own virtual key, "cancel".
    {0x03, PcKey::Pause},
};
constexpr uint16_t VirtualF1 = 0x70, VirtualF10 = 0x79;
constexpr uint16_t VirtualA = 0x41, VirtualZ = 0x5A;
constexpr uint16_t Virtual0 = 0x30, Virtual9 = 0x39;

// One UTF-16 unit as UTF-8; half of a surrogate pair is never printable
// ASCII, so it is left empty.
void Utf8(uint16_t character, char text[4]) {
  // The longest form below takes three bytes, so text[3] stays zero and ends the string.
  text[0] = text[1] = text[2] = text[3] = 0;
  if (character < 0x80) {
    text[0] = static_cast<char>(character);
  } else if (character < 0x800) {
    text[0] = static_cast<char>(0xC0 | (character >> 6));
    text[1] = static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0xD800 || character > 0xDFFF) {
    // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
    text[0] = static_cast<char>(0xE0 | (character >> 12));
    text[1] = static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    text[2] = static_cast<char>(0x80 | (character & 0x3F));
  }
}

}  // namespace

PcKey PcKeyForVirtualKey(uint16_t virtualKey) {
  // The three range cases need PcKey to list its letters, digits and function keys consecutively:
  // 0x43 lies 2 past VirtualA and gives the key 2 past PcKey::A. F11 (0x7A) is outside the last
  // range and ends as None.
  if (virtualKey >= VirtualA && virtualKey <= VirtualZ)
    return static_cast<PcKey>(static_cast<int>(PcKey::A) + (virtualKey - VirtualA));
  if (virtualKey >= Virtual0 && virtualKey <= Virtual9)
    return static_cast<PcKey>(static_cast<int>(PcKey::Digit0) + (virtualKey - Virtual0));
  if (virtualKey >= VirtualF1 && virtualKey <= VirtualF10)
    return static_cast<PcKey>(static_cast<int>(PcKey::F1) + (virtualKey - VirtualF1));
  for (const VirtualKey& entry : VirtualKeys)
    if (entry.Code == virtualKey) return entry.Key;
  return PcKey::None;
}

KeyTranslation TranslateVirtualKey(uint16_t virtualKey, bool ctrl, bool alt) {
  return TranslateKey(PcKeyForVirtualKey(virtualKey), ctrl, alt);
}

int TranslateCharacter(uint16_t character, uint8_t* codes, int capacity) {
  char text[4];
  Utf8(character, text);
  return TranslateText(text, codes, capacity);
}

int TypedCharacter(uint16_t virtualKey, bool ctrl, bool alt, uint16_t character, uint8_t* codes,
                   int capacity) {
  char text[4];
  Utf8(character, text);
  // Asked before translating, so a press that gives no text returns 0 with codes untouched.
  if (!TextIsTyped(PcKeyForVirtualKey(virtualKey), ctrl, alt, text)) return 0;
  return TranslateText(text, codes, capacity);
}
