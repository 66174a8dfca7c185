// KOMAYUKI on Windows.
#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include "game/form1.h"
#include "frontend/win32/win32_platform.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  // Sleep() to the millisecond, for the frame pacing of the animations.
  timeBeginPeriod(1);
  int status = 1;
  {
    Win32Platform platform(instance);
    if (platform.hwnd != nullptr) {
      Form1 form(platform);
      platform.input.form = &form;
      form.Form_Load();
      if (!platform.ended && platform.hwnd != nullptr) {
        ShowWindow(platform.hwnd, show);
        UpdateWindow(platform.hwnd);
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
  return status;
}
