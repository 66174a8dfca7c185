#include <windows.h>

#include "frontend/win32/sound.h"
#include "frontend/win32/text.h"

SoundCall sound_call_for(const std::wstring& text) {
  SoundCall call;
  call.wide_text = text;
  if (text.empty()) return call;  // "" is plain in every code page
  const int size = static_cast<int>(text.size());
  BOOL used_default = FALSE;
  // No best fit: "é" turned into "e" would name another file. Where the
  // ANSI code page is UTF-8 the call refuses these flags, and the wide call,
  // right there too, is taken.
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr,
                                         0, nullptr, &used_default);
  if (length <= 0 || used_default) {
    call.wide = 1;
    return call;
  }
  std::string ansi(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, ansi.data(), length, nullptr,
                      &used_default);
  // And back again: only a text that returns unchanged is lossless.
  const int back = MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, nullptr, 0);
  std::wstring round_trip(static_cast<size_t>(back > 0 ? back : 0), L'\0');
  if (back > 0) MultiByteToWideChar(CP_ACP, 0, ansi.data(), length, round_trip.data(), back);
  if (used_default || round_trip != text) {
    call.wide = 1;
    return call;
  }
  call.ansi = ansi;
  return call;
}

std::wstring sound_target(const std::wstring& program_dir, const std::string& name) {
  const std::wstring wide_name = utf8_to_wide(name);
  if (wide_name.empty() || program_dir.empty()) return wide_name;
  const std::wstring path = program_dir + L"\\" + wide_name + L".wav";
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return path;
  }
  return wide_name;
}

std::wstring program_folder() {
  wchar_t buffer[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
  if (length == 0 || length >= MAX_PATH * 4) return std::wstring();
  std::wstring path(buffer, length);
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}
