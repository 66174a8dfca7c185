/*
 * Carries out the core's backend_* calls on one Win32 window, its menu bar and its canvas. The
 * calls are plain C functions without an object, so they reach their state through the global
 * win32_backend, which the constructor sets and the destructor clears. Drawing calls change only
 * the canvas; the window shows the result at its next WM_PAINT, which backend_present forces and
 * backend_invalidate merely requests. Once backend_end has nulled hwnd, the calls that need the
 * window do nothing.
 */
#include "frontend/win32/win32_backend.h"

#include <cstdio>

#include "frontend/backend.h"
#include "frontend/win32/sound.h"
#include "frontend/win32/text.h"
#include "frontend/win32/window.h"

Win32Backend* win32_backend = nullptr;

Win32Backend::Win32Backend(HINSTANCE instance) {
  // Set first, because the backend_* functions work through this pointer from here on.
  win32_backend = this;
  program_dir = program_folder();
  QueryPerformanceFrequency(&ticks_per_second);
  // Composition paces the refresh to the display where it is on.
  if (HMODULE dwm = LoadLibraryW(L"dwmapi.dll")) {
    dwm_flush = reinterpret_cast<HRESULT(WINAPI*)()>(
        reinterpret_cast<void*>(GetProcAddress(dwm, "DwmFlush")));
    dwm_composition = reinterpret_cast<HRESULT(WINAPI*)(BOOL*)>(
        reinterpret_cast<void*>(GetProcAddress(dwm, "DwmIsCompositionEnabled")));
  }
  bar = CreateMenu();
  hwnd = create_window(instance, bar, this);
}

Win32Backend::~Win32Backend() {
  // The window goes before the pictures and the canvas, so that no message arrives for a canvas
  // already freed.
  if (hwnd != nullptr) DestroyWindow(hwnd);
  for (Picture& p : pictures)
    picture_free(p);
  canvas_free(canvas);
  if (win32_backend == this) win32_backend = nullptr;
}

// Members are built in the order of their declaration, so the global backend is in place when the
// core's constructor runs. Until the next line backend.core is null and window events have no core
// to go to.
Win32Program::Win32Program(HINSTANCE instance) : backend(instance) {
  backend.core = &core;
  // The core gave the window its size before it could hear of it.
  report_client(backend);
}

namespace {

// Dereferences without a check: the backend_* functions may be called only while a Win32Backend
// lives.
Win32Backend& b() {
  return *win32_backend;
}

Rgb rgb(int r, int g, int bl) {
  return Rgb{r, g, bl};
}

// `keep` names the half of the rectangle that Windows must ignore, SWP_NOSIZE or SWP_NOMOVE, so
// the caller may pass anything for that half. Sizes below 1 become 1.
void place(int left, int top, int width, int height, UINT keep) {
  if (b().hwnd == nullptr) return;
  SetWindowPos(b().hwnd, nullptr, left, top, width < 1 ? 1 : width, height < 1 ? 1 : height,
               keep | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

extern "C" {

// 96 pixels per inch is a ratio of 1, so 144 gives 1.5.
double backend_device_ratio() {
  int dpi = 96;
  if (HDC screen = GetDC(nullptr)) {
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

void backend_work_area(int* width, int* height) {
  RECT area{};
  // A failed query answers a work area of 0 by 0.
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) area = RECT{};
  *width = area.right - area.left;
  *height = area.bottom - area.top;
}

void backend_window_get(int* left, int* top, int* width, int* height) {
  RECT r{};
  if (b().hwnd != nullptr) GetWindowRect(b().hwnd, &r);
  *left = r.left;
  *top = r.top;
  *width = r.right - r.left;
  *height = r.bottom - r.top;
}

void backend_window_move(int left, int top) {
  place(left, top, 1, 1, SWP_NOSIZE);
}

void backend_window_resize(int width, int height) {
  place(0, 0, width, height, SWP_NOMOVE);
}

void backend_show(double factor, int crisp) {
  b().factor = factor;
  b().crisp = crisp;
  if (b().hwnd != nullptr) InvalidateRect(b().hwnd, nullptr, FALSE);
}

void backend_cursor(const int* rects, int count, int r, int g, int bl) {
  // Clamped to the room in the cursor array, which holds four numbers for each strip; strips
  // beyond that are dropped.
  b().cursor_count = count < 0 ? 0 : count > kCursorStrips ? kCursorStrips : count;
  for (int i = 0; i < b().cursor_count * 4; ++i)
    b().cursor[i] = rects[i];
  b().cursor_colour = RGB(r, g, bl);
  if (b().hwnd != nullptr) InvalidateRect(b().hwnd, nullptr, FALSE);
}

// A desktop window is one window: never panes.
void backend_bars(int* above, int* beside) {
  *above = 0;
  *beside = 0;
}

void backend_show_panes(int, int, const double*) {}

void backend_font_faces(const char* const* faces, int count) {
  // The first face the system has; with none of them, the first by name,
  // and the font mapper stands in for it by the character set.
  if (count <= 0) return;
  b().canvas.face = utf8_to_wide(faces[0]);
  for (int i = 0; i < count; ++i) {
    const std::wstring face = utf8_to_wide(faces[i]);
    if (!font_installed(face)) continue;
    b().canvas.face = face;
    return;
  }
}

void backend_canvas_size(int width, int height, int r, int g, int bl) {
  canvas_size(b().canvas, width, height, rgb(r, g, bl));
}

void backend_fill(int r, int g, int bl) {
  canvas_fill(b().canvas, rgb(r, g, bl));
}

void backend_picture(int id, int width, int height, const unsigned char* pixels) {
  if (id < 0 || id > kBackgroundPicture) return;
  // The old bitmap is freed before its slot is overwritten, since the slot holds the only handle
  // to it.
  picture_free(b().pictures[id]);
  b().pictures[id] = picture_from_rgb(width, height, pixels);
}

void backend_paint(int id, int x, int y) {
  if (id < 0 || id > kBackgroundPicture) return;
  canvas_picture(b().canvas, b().pictures[id], x, y);
}

void backend_box(int left, int top, int right, int bottom, int r, int g, int bl) {
  canvas_box(b().canvas, left, top, right, bottom, rgb(r, g, bl));
}

void backend_text(int x, int y, const char* text, int pixels, int bold, int r, int g, int bl) {
  canvas_text(b().canvas, x, y, text, pixels, bold, rgb(r, g, bl));
}

long long backend_clock_ns() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const long long hz = b().ticks_per_second.QuadPart;
  if (hz <= 0) return 0;
  // Whole seconds and the remainder are scaled apart, because ticks times a thousand million would
  // overflow 64 bits after about 15 minutes at 10 MHz. There, 25,000,003 ticks become 2 s plus
  // 500,000,300 ns.
  return now.QuadPart / hz * 1'000'000'000 + now.QuadPart % hz * 1'000'000'000 / hz;
}

void backend_sleep_ns(long long ns) {
  // The whole milliseconds asleep, the rest waited out on the counter.
  const long long until = backend_clock_ns() + ns;
  for (;;) {
    const long long left = until - backend_clock_ns();
    if (left <= 0) break;
    // Sleeps a millisecond short, as Sleep may overrun: 16,600,000 ns left gives Sleep(15). From 2
    // ms down, Sleep(0) only yields and the loop watches the counter.
    Sleep(left > 2'000'000 ? static_cast<DWORD>(left / 1'000'000) - 1 : 0);
  }
}

// Answers 1 after waiting for the compositor, and 0 at once when there is no composition to wait
// for, so that the caller knows no time has passed.
int backend_wait_frame() {
  BOOL composed = FALSE;
  if (b().dwm_flush == nullptr || b().dwm_composition == nullptr ||
      FAILED(b().dwm_composition(&composed)) || !composed) {
    return 0;
  }
  // The compositor's next frame; the wait is the display's own.
  b().dwm_flush();
  return 1;
}

void backend_present() {
  if (b().hwnd == nullptr) return;
  InvalidateRect(b().hwnd, nullptr, FALSE);
  // Sends WM_PAINT straight to the window procedure, so the frame is shown even while the caller
  // keeps the message loop from running.
  UpdateWindow(b().hwnd);
  take_close_request(b());
}

void backend_invalidate() {
  if (b().hwnd != nullptr) InvalidateRect(b().hwnd, nullptr, FALSE);
}

// Parents must be added before their children: the owner is the popup stored for the parent, and
// without one the item is dropped. Parent 0 is the bar itself. Only an item without a submenu gets
// its number as a command id.
void backend_menu_item(int item, const char* caption, int parent, int has_submenu) {
  if (item < 1 || item > メニュー項目数 || parent < 0 || parent > メニュー項目数) return;
  HMENU owner = parent == 0 ? b().bar : b().menus[parent];
  if (owner == nullptr) return;
  const std::wstring text = utf8_to_wide(caption);
  if (has_submenu) {
    b().menus[item] = CreatePopupMenu();
    AppendMenuW(owner, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(b().menus[item]),
                text.c_str());
  } else {
    AppendMenuW(owner, MF_STRING, static_cast<UINT_PTR>(item), text.c_str());
  }
  if (parent == 0 && b().hwnd != nullptr) DrawMenuBar(b().hwnd);
}

void backend_check(int item) {
  // By command, the search from the bar goes down into the popups as well.
  if (b().bar != nullptr) CheckMenuItem(b().bar, static_cast<UINT>(item), MF_BYCOMMAND | MF_CHECKED);
}

void backend_message_box(const char* prompt, const char* title) {
  MessageBoxW(b().hwnd, utf8_to_wide(prompt).c_str(), utf8_to_wide(title).c_str(), MB_OK);
}

int backend_sound_start(const char* name) {
  return sound_play(b().program_dir, name);
}

// Posted rather than sent, so the call returns before the menu's own modal loop begins.
void backend_open_menu_bar() {
  // As Alt on its own does: the menu bar in keyboard mode, its first menu lit.
  if (b().hwnd != nullptr) PostMessageW(b().hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
}

// Wraps to 0 after about 49.7 days; unsigned differences between two readings stay right across
// the wrap.
unsigned backend_input_ms() {
  return GetTickCount();
}

void backend_end() {
  if (b().hwnd == nullptr) {
    // With no window left there is no WM_DESTROY to end the message loop, so the quit message is
    // posted directly.
    PostQuitMessage(0);
    return;
  }
  ShowWindow(b().hwnd, SW_HIDE);
  HWND gone = b().hwnd;
  // Cleared before the window is destroyed, so that calls made during the destruction, and the
  // destructor later, leave it alone.
  b().hwnd = nullptr;
  DestroyWindow(gone);  // WM_DESTROY ends the message loop
}

void backend_log(const char* line) {
  std::fputs(line, stderr);
  std::fputc('\n', stderr);
}

}  // extern "C"
