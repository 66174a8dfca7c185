/*
 * Turns UTF-8 into UTF-16 in two passes, measuring and then filling; empty text or a failed
 * measurement gives an empty string.
 */
#include "frontend/win32/text.h"

#include <windows.h>

std::wstring utf8_to_wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}
