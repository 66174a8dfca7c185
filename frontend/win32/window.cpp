#include "frontend/win32/window.h"

#include <windowsx.h>

#include <cmath>

#include "frontend/keys.h"
#include "frontend/win32/win32_backend.h"
#include "game/form1.h"

namespace {

constexpr wchar_t kClassName[] = L"KOMAYUKI";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr UINT_PTR kCheckTimer = 1;

// Wine's X window behind ours; another X client may destroy it, which
// leaves our window invisible and unusable. Windows itself has no such
// property, so there the window is never taken for gone.
constexpr wchar_t kWineXWindow[] = L"__wine_x11_whole_window";

int destroyed_outside(Win32Backend& backend) {
  if (backend.hwnd == nullptr) return 0;
  const int has_x_window = GetPropW(backend.hwnd, kWineXWindow) != nullptr;
  if (has_x_window) backend.x_window_seen = 1;
  return backend.x_window_seen && !has_x_window;
}

// The keyboard's cursor over the canvas on the screen, as the core told it.
void paint_cursor(const Win32Backend& backend, HDC dc) {
  SetDCBrushColor(dc, backend.cursor_colour);
  const HBRUSH brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
  for (int i = 0; i < backend.cursor_count; ++i) {
    const int* r = backend.cursor + i * 4;
    const RECT strip{r[0], r[1], r[2], r[3]};
    FillRect(dc, &strip, brush);
  }
}

// The key of frontend/keys.h for a virtual key, kKeyNone for any other.
int core_key(WPARAM key) {
  switch (key) {
    case VK_LEFT:
      return kKeyLeft;
    case VK_RIGHT:
      return kKeyRight;
    case VK_UP:
      return kKeyUp;
    case VK_DOWN:
      return kKeyDown;
    case VK_RETURN:
      return kKeyEnter;
    case VK_SPACE:
      return kKeySpace;
    case VK_ESCAPE:
      return kKeyEscape;
    case VK_BACK:
      return kKeyBackspace;
    case VK_MENU:
      return kKeyAlt;
    case VK_F10:
      return kKeyF10;
    case VK_TAB:
      return kKeyTab;
    default:
      return kKeyNone;
  }
}

// The modifier bits of frontend/keys.h held now, as the message queue saw them.
int key_modifiers() {
  return (GetKeyState(VK_SHIFT) < 0 ? kModShift : 0) | (GetKeyState(VK_CONTROL) < 0 ? kModCtrl : 0) |
         (GetKeyState(VK_MENU) < 0 ? kModAlt : 0) |
         (GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0 ? kModMeta : 0);
}

// The whole canvas from the client area's top-left corner, each canvas
// pixel `factor` device pixels: BitBlt at 1, crisp blocks at a whole
// factor, halftone in between. The core keeps the canvas covering the
// client area.
void paint(Win32Backend& backend) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(backend.hwnd, &ps);
  if (dc == nullptr) return;
  const Canvas& canvas = backend.canvas;
  const double f = backend.factor;
  if (f == 1 && backend.crisp) {
    const RECT& a = ps.rcPaint;
    BitBlt(dc, a.left, a.top, a.right - a.left, a.bottom - a.top, canvas.dc, a.left, a.top,
           SRCCOPY);
  } else {
    if (backend.crisp) {
      SetStretchBltMode(dc, COLORONCOLOR);
    } else {
      SetStretchBltMode(dc, HALFTONE);
      SetBrushOrgEx(dc, 0, 0, nullptr);  // as HALFTONE asks after the mode is set
    }
    StretchBlt(dc, 0, 0, static_cast<int>(std::lround(canvas.width * f)),
               static_cast<int>(std::lround(canvas.height * f)), canvas.dc, 0, 0, canvas.width,
               canvas.height, SRCCOPY);
  }
  paint_cursor(backend, dc);
  EndPaint(backend.hwnd, &ps);
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  Frontend* core = backend != nullptr ? backend->core : nullptr;
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the canvas covers the whole client area
    case WM_PAINT:
      if (backend == nullptr || backend->hwnd != hwnd) break;
      paint(*backend);
      return 0;
    case WM_SIZE:
      if (backend != nullptr) report_client(*backend);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (core != nullptr) {
        core->press(form_button(message), key_modifiers(), GET_X_LPARAM(lparam),
                    GET_Y_LPARAM(lparam));
      }
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      // What the core leaves, Alt and F10 with modifiers among them, goes
      // on to DefWindowProc.
      const int key = core_key(wparam);
      const int repeat = (lparam >> 30) & 1;
      if (key != kKeyNone && core != nullptr &&
          core->key(key, key_modifiers(), repeat, static_cast<unsigned>(GetMessageTime()))) {
        return 0;
      }
      break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      const int key = core_key(wparam);
      if (key != kKeyNone && core != nullptr && core->key_up(key)) return 0;
      break;
    }
    case WM_COMMAND:
      if (HIWORD(wparam) == 0 && lparam == 0) {
        if (core != nullptr) core->menu(LOWORD(wparam));
        return 0;
      }
      break;
    case WM_DISPLAYCHANGE:
      if (core != nullptr) core->screen_changed();
      return 0;
    case WM_SETTINGCHANGE:
      if (core != nullptr && wparam == SPI_SETWORKAREA) core->screen_changed();
      break;
    case WM_TIMER:
      // Idle or in a box, the window's X window is looked for now and then.
      if (backend != nullptr && wparam == kCheckTimer && destroyed_outside(*backend) && core != nullptr) {
        core->close();
      }
      return 0;
    case WM_CLOSE:
      // The close box ends the program at once; the game runs nothing.
      if (core != nullptr) {
        core->close();
      } else {
        DestroyWindow(hwnd);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

HWND create_window(HINSTANCE instance, HMENU bar, Win32Backend* backend) {
  WNDCLASSEXW type = {};
  type.cbSize = sizeof(type);
  type.lpfnWndProc = window_proc;
  type.hInstance = instance;
  type.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  type.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
  type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  type.lpszClassName = kClassName;
  RegisterClassExW(&type);
  // Any first size: the core gives the window its own.
  HWND hwnd = CreateWindowExW(0, kClassName, L"KOMAYUKI", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, bar, instance, backend);
  if (hwnd != nullptr) SetTimer(hwnd, kCheckTimer, 250, nullptr);
  return hwnd;
}

void take_close_request(Win32Backend& backend) {
  if (backend.hwnd == nullptr || backend.core == nullptr) return;
  // A peek that finds nothing lets Wine turn the display's pending events
  // into messages first (a peek that finds a message skips that), so the
  // first one looks for a message that is seldom there.
  MSG message;
  int close = PeekMessageW(&message, backend.hwnd, WM_CLOSE, WM_CLOSE, PM_REMOVE);
  if (!close && PeekMessageW(&message, backend.hwnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_NOREMOVE) &&
      (message.wParam & 0xFFF0) == SC_CLOSE) {
    PeekMessageW(&message, backend.hwnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE);
    close = 1;
  }
  // A press on the close box of a title bar that Windows draws.
  if (!close && PeekMessageW(&message, backend.hwnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_NOREMOVE) &&
      message.wParam == HTCLOSE) {
    PeekMessageW(&message, backend.hwnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE);
    close = 1;
  }
  if (!close) close = destroyed_outside(backend);
  if (close) backend.core->close();
}

void report_client(Win32Backend& backend) {
  RECT client{};
  if (backend.core == nullptr || backend.hwnd == nullptr || !GetClientRect(backend.hwnd, &client)) {
    return;
  }
  backend.core->client_size(client.right, client.bottom);
}

int form_button(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
      return 左ボタン;
    case WM_RBUTTONDOWN:
      return 右ボタン;
    case WM_MBUTTONDOWN:
      return 中ボタン;
    default:
      return 0;
  }
}
