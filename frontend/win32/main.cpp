// KOMAYUKI on Windows.
#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include "frontend/win32/win32_backend.h"
#include "game/form1.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  // Sleep() to the millisecond, for the frame pacing of the animations.
  timeBeginPeriod(1);
  int status = 1;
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
  return status;
}
