// Asks the game's window to close as its close box does (WM_SYSCOMMAND with
// SC_CLOSE), for a display without a window manager to draw that box.
// Exit status 0 when the window was found and asked, 1 when there was none.
#include <windows.h>

int main() {
  HWND window = FindWindowW(L"KOMAYUKI", L"KOMAYUKI");
  if (window == nullptr) return 1;
  return PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
}
