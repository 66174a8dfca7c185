/*
 * Runs the game's form in one fixed-size Win32 window, translating between twips and pixels.
 * Window messages enter through window_proc, which finds the platform in the window's user data
 * and turns clicks and menu commands into Input for deliver. The game's drawing goes into an
 * unscaled canvas, and paint copies it to the window, each canvas pixel enlarged by `scale`.
 * refresh paces animations and paints at once, while other changes wait for an ordinary WM_PAINT.
 * After end_program has set `ended` and nulled hwnd, input, sound, refreshes and message boxes are
 * ignored.
 */
#include "frontend/win32/win32_platform.h"

#include <windowsx.h>

#include <algorithm>

#include "game/form1.h"
#include "shell/twips.h"
#include "frontend/win32/sound.h"
#include "frontend/win32/text.h"

namespace {

constexpr wchar_t kClassName[] = L"KOMAYUKI";
// No sizing frame and no maximize box: the user can move or minimize the window but not resize it.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // CreateWindowExW passes the platform pointer along here. Messages that come even earlier find
  // no pointer and take the default handling below.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* platform = reinterpret_cast<Win32Platform*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (platform == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the canvas covers the whole client area
    case WM_PAINT:
      platform->paint();
      return 0;
    case WM_SIZE:
      platform->cover_client();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      // Client pixels are divided by the scale before they become twips, so the game sees canvas
      // positions: at scale 2, client x 31 is canvas 15.5.
      const double s = platform->scale;
      platform->deliver(mouse_input(form_button(message), form_shift(wparam),
                                    static_cast<float>(GET_X_LPARAM(lparam) / s * kTwipsPerPixel),
                                    static_cast<float>(GET_Y_LPARAM(lparam) / s * kTwipsPerPixel)));
      return 0;
    }
    case WM_COMMAND:
      // Both are zero only for a menu choice; an accelerator has 1 in the high word and a control
      // passes its handle in lparam. The low word is the item number given to AppendMenuW.
      if (HIWORD(wparam) == 0 && lparam == 0) {
        platform->deliver(menu_input(LOWORD(wparam)));
        return 0;
      }
      break;
    case WM_CLOSE:
      // The close box ends the program at once; the game runs nothing.
      platform->end_program();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// Appends the children of `parent` in the order of their 順, whatever their order in the table: the
// outer loop counts the places and the inner one looks for the item at each. An item with a
// submenu calls this again with its own number as the parent, so the popup is filled before it is
// attached.
void add_items(HMENU menu, int parent) {
  for (int place = 1; place <= メニュー項目数; ++place) {
    for (const メニュー項目& item : メニュー表) {
      if (item.親 != parent || item.順 != place) continue;
      const std::wstring caption = utf8_to_wide(item.表題);
      if (item.下位あり) {
        HMENU sub = CreatePopupMenu();
        add_items(sub, item.項目);
        AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), caption.c_str());
      } else {
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.項目), caption.c_str());
      }
    }
  }
}

}  // namespace

HMENU build_menu_bar() {
  HMENU bar = CreateMenu();
  if (bar != nullptr) add_items(bar, 0);
  return bar;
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

// A sum of bits: 1 for Shift, 2 for Ctrl, 4 for Alt, so Shift with Alt gives 5. GetKeyState is
// negative while the key is down.
int form_shift(WPARAM keys) {
  // Alt is not part of a mouse message's key state.
  return ((keys & MK_SHIFT) ? 1 : 0) | ((keys & MK_CONTROL) ? 2 : 0) |
         (GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

// The order matters: dpi is read before anything is converted with screen_px, and the pictures,
// canvas and menu bar exist before the window that shows them.
Win32Platform::Win32Platform(HINSTANCE instance) {
  program_dir = program_folder();
  QueryPerformanceFrequency(&ticks_per_second);
  // Composition paces the refresh to the display where it is on.
  if (HMODULE dwm = LoadLibraryW(L"dwmapi.dll")) {
    dwm_flush = reinterpret_cast<HRESULT(WINAPI*)()>(
        reinterpret_cast<void*>(GetProcAddress(dwm, "DwmFlush")));
    dwm_composition = reinterpret_cast<HRESULT(WINAPI*)(BOOL*)>(
        reinterpret_cast<void*>(GetProcAddress(dwm, "DwmIsCompositionEnabled")));
  }
  HDC screen = GetDC(nullptr);
  if (screen != nullptr) {
    // Kept at 1 or more because screen_twips divides by it.
    dpi = std::max(GetDeviceCaps(screen, LOGPIXELSY), 1);
    ReleaseDC(nullptr, screen);
  }
  scale = whole_scale(dpi / 96.0);

  for (int id = 0; id < pic::COUNT; ++id) {
    pictures[id] = picture_from_bmp(埋込_絵(static_cast<pic::Id>(id)));
  }
  canvas_init(canvas, kOuterWidthPx, kOuterHeightPx);
  // The window's own picture, beneath everything the game draws.
  Picture background = picture_from_bmp(埋込_背景());
  canvas_picture(canvas, background, 0, 0);
  picture_free(background);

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
  bar = build_menu_bar();
  // The size is that of the whole window, frame and menu bar included. `this` comes back in
  // WM_NCCREATE. The style lacks WS_VISIBLE, so the window stays hidden until it is shown
  // elsewhere.
  hwnd = CreateWindowExW(0, kClassName, L"KOMAYUKI", kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                         screen_px(kOuterWidthPx * kTwipsPerPixel),
                         screen_px(kOuterHeightPx * kTwipsPerPixel), nullptr, bar, instance, this);
}

Win32Platform::~Win32Platform() {
  // Destroyed first, while the canvas its messages may use still exists. After end_program hwnd is
  // null and this is skipped.
  if (hwnd != nullptr) DestroyWindow(hwnd);
  for (Picture& p : pictures)
    picture_free(p);
  canvas_free(canvas);
}

// Window positions and sizes follow the real dpi, not the whole-number scale of the canvas: 1500
// twips at 144 dpi go to to_px as 2250.
int Win32Platform::screen_px(float twips) const {
  // The canvas's rounding, at the screen's pixels per inch.
  return to_px(static_cast<double>(twips) * dpi / 96.0);
}

// An inch is 1440 twips, so 100 pixels are 1500 twips at 96 dpi and 1000 at 144.
float Win32Platform::screen_twips(int pixels) const {
  return static_cast<float>(pixels * 1440.0 / dpi);
}

// The order is top, left, width, height. Without a window all four are 0.
WindowRect Win32Platform::window_rect() {
  RECT r{};
  if (hwnd != nullptr) GetWindowRect(hwnd, &r);
  return {screen_twips(r.top), screen_twips(r.left), screen_twips(r.right - r.left),
          screen_twips(r.bottom - r.top)};
}

// SetWindowPos takes both coordinates at once, so this setter and the three below first read the
// current rectangle and hand back the part that must not change.
void Win32Platform::set_window_top(float twips) {
  RECT r{};
  if (hwnd == nullptr || !GetWindowRect(hwnd, &r)) return;
  SetWindowPos(hwnd, nullptr, r.left, screen_px(twips), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Platform::set_window_left(float twips) {
  RECT r{};
  if (hwnd == nullptr || !GetWindowRect(hwnd, &r)) return;
  SetWindowPos(hwnd, nullptr, screen_px(twips), r.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Platform::set_window_width(float twips) {
  RECT r{};
  if (hwnd == nullptr || !GetWindowRect(hwnd, &r)) return;
  // At least one pixel, so a zero or negative width never reaches Windows.
  SetWindowPos(hwnd, nullptr, 0, 0, std::max(screen_px(twips), 1), r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Platform::set_window_height(float twips) {
  RECT r{};
  if (hwnd == nullptr || !GetWindowRect(hwnd, &r)) return;
  SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, std::max(screen_px(twips), 1),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Platform::set_canvas_colour(Rgb colour) {
  canvas_fill(canvas, colour);
}

void Win32Platform::paint_picture(pic::Id picture, float x, float y) {
  // The id is used as an index, so one outside the table paints nothing.
  if (picture < 0 || picture >= pic::COUNT) return;
  canvas_picture(canvas, pictures[picture], x, y);
}

void Win32Platform::draw_box(float x1, float y1, float x2, float y2, Rgb colour) {
  canvas_box(canvas, x1, y1, x2, y2, colour);
}

// Stays in the canvas and holds for the texts printed afterwards, until it is set again.
void Win32Platform::set_font_bold(int bold) {
  canvas.bold = bold != 0;
}

void Win32Platform::print_text(float x, float y, const std::string& text, float points,
                               Rgb colour) {
  canvas_text(canvas, x, y, text, points, colour);
}

// Waits until the next frame is due, then paints before returning, so a handler can animate by
// drawing and refreshing in a loop. The compositor sets the pace when composition is on; otherwise
// frame_seconds does, measured on the performance counter.
void Win32Platform::refresh() {
  if (ended || hwnd == nullptr) return;
  BOOL composed = FALSE;
  if (dwm_flush != nullptr && dwm_composition != nullptr && SUCCEEDED(dwm_composition(&composed)) &&
      composed) {
    // The compositor's next frame; the wait is the display's own.
    dwm_flush();
  } else if (last_refresh.QuadPart != 0) {
    // One frame since the previous refresh: sleep the whole milliseconds,
    // then wait out the rest. No messages are handled here: input waits.
    for (;;) {
      LARGE_INTEGER now;
      QueryPerformanceCounter(&now);
      const double left =
          frame_seconds - static_cast<double>(now.QuadPart - last_refresh.QuadPart) /
                              static_cast<double>(ticks_per_second.QuadPart);
      if (left <= 0) break;
      // Sleeps a millisecond short, as Sleep may overrun: 0.0125 s left gives Sleep(11). From 2 ms
      // down, Sleep(0) yields until the time is up.
      Sleep(left > 0.002 ? static_cast<DWORD>(left * 1000) - 1 : 0);
    }
  }
  // Frames are counted from the start of one refresh to the next, so the
  // time the painting takes is part of the frame.
  QueryPerformanceCounter(&last_refresh);
  InvalidateRect(hwnd, nullptr, FALSE);
  // Sends WM_PAINT directly; the invalidation alone would show nothing until the message loop runs
  // again.
  UpdateWindow(hwnd);
}

void Win32Platform::message_box(const std::string& prompt, const std::string& title) {
  if (ended) return;
  if (hwnd != nullptr) {
    // Brings the window up to date first, so the box appears over what the game has drawn so far.
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
  }
  MessageBoxW(hwnd, utf8_to_wide(prompt).c_str(), utf8_to_wide(title).c_str(), MB_OK);
  // The time spent at the box is not part of a frame, so the next refresh starts counting afresh.
  last_refresh.QuadPart = 0;
}

void Win32Platform::set_check(int item) {
  // Item numbers start at 1, as 0 stands for the bar in the menu table.
  if (bar == nullptr || item < 1 || item > メニュー項目数) return;
  CheckMenuItem(bar, static_cast<UINT>(item), MF_BYCOMMAND | MF_CHECKED);
}

void Win32Platform::end_program() {
  if (ended) return;
  // Set before anything is torn down, so a second call, even from a message sent meanwhile,
  // returns at once.
  ended = 1;
  input.stopped = 1;
  if (hwnd != nullptr) {
    ShowWindow(hwnd, SW_HIDE);
    HWND gone = hwnd;
    // Cleared before DestroyWindow, so that code still running in a handler, and the destructor,
    // see that the window is gone.
    hwnd = nullptr;
    DestroyWindow(gone);  // WM_DESTROY ends the message loop
  } else {
    PostQuitMessage(0);
  }
}

void Win32Platform::play_sound(const std::string& name) {
  if (ended) return;
  sound_play(program_dir, name);
}

void Win32Platform::deliver(const Input& in) {
  if (ended) return;
  // What the handler drew after its last refresh shows once it returns.
  if (input_deliver(input, in) && !ended && hwnd != nullptr) InvalidateRect(hwnd, nullptr, FALSE);
}

void Win32Platform::cover_client() {
  if (hwnd == nullptr) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  // Rounded up, so that a block cut by the edge is covered too: 301 client pixels at scale 2 need
  // 151 canvas pixels.
  canvas_cover(canvas, (client.right + scale - 1) / scale, (client.bottom + scale - 1) / scale);
}

void Win32Platform::paint() {
  PAINTSTRUCT ps;
  // BeginPaint also marks the window as painted; without it Windows would keep sending WM_PAINT.
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc == nullptr) return;
  // At scale 1 canvas and client coordinates are the same, so only the rectangle that needs
  // painting is copied. Otherwise the whole canvas is stretched, and the DC clips it to that
  // region.
  if (scale == 1) {
    const RECT& a = ps.rcPaint;
    BitBlt(dc, a.left, a.top, a.right - a.left, a.bottom - a.top, canvas.dc, a.left, a.top,
           SRCCOPY);
  } else {
    // Whole pixels only: each canvas pixel becomes a crisp block.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, 0, 0, canvas.width * scale, canvas.height * scale, canvas.dc, 0, 0, canvas.width,
               canvas.height, SRCCOPY);
  }
  EndPaint(hwnd, &ps);
}
