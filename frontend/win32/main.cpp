// KOMAYUKI on Windows.
#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include <string>

#include "frontend/win32/sound.h"
#include "frontend/win32/win32_backend.h"
#include "game/form1.h"

namespace {

// Held while the program runs, so that set-up and the uninstaller find a
// KOMAYUKI running from their folder: "KOMAYUKI " and the folder's long
// path in capitals, its backslashes (which a name may not hold) as
// slashes. The set-up script builds the same name.
HANDLE hold_folder_mutex(const std::wstring& folder) {
  if (folder.empty()) return nullptr;
  std::wstring path = folder;
  wchar_t long_path[MAX_PATH * 4];
  const DWORD length = GetLongPathNameW(folder.c_str(), long_path, MAX_PATH * 4);
  if (length > 0 && length < MAX_PATH * 4) path.assign(long_path, length);
  CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
  for (wchar_t& c : path) {
    if (c == L'\\') c = L'/';
  }
  while (!path.empty() && path.back() == L'/') path.pop_back();
  return CreateMutexW(nullptr, FALSE, (L"KOMAYUKI " + path).c_str());
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  // Sleep() to the millisecond, for the frame pacing of the animations.
  timeBeginPeriod(1);
  int status = 1;
  const HANDLE running = hold_folder_mutex(program_folder());
  {
    Win32Program program(instance);
    if (program.backend.hwnd != nullptr) {
      Form1 form(program.core);
      program.core.start(form);
      if (!program.core.ended() && program.backend.hwnd != nullptr) {
        ShowWindow(program.backend.hwnd, show);
        UpdateWindow(program.backend.hwnd);
      }
      MSG message;
      BOOL got;
      while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0 && got != -1) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      status = got == 0 ? static_cast<int>(message.wParam) : 1;
    } else {
      MessageBoxW(nullptr, L"ウィンドウを作れませんでした。", L"KOMAYUKI", MB_OK);
    }
  }
  timeEndPeriod(1);
  if (running != nullptr) CloseHandle(running);
  return status;
}
