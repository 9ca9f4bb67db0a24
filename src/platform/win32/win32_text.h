// Text between Windows' UTF-16 and the UTF-8 every other part speaks.
#pragma once

#include <windows.h>

#include <string>

inline std::string Utf8FromWide(const wchar_t* text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // The count includes the closing zero, so 1 is empty text and 0 a failed conversion.
  if (length <= 1) return {};
  std::string out(size_t(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
  out.resize(size_t(length - 1));
  return out;
}

inline std::wstring WideFromUtf8(const std::string& text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (length <= 1) return {};
  std::wstring out(size_t(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, out.data(), length);
  // Drops the zero that the conversion wrote, so size() counts just the text: 4 units for "abc"
  // become 3.
  out.resize(size_t(length - 1));
  return out;
}
