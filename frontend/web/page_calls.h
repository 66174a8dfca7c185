// The page's side of the seam, implemented in library.js. Positions and
// sizes are whole canvas pixels; texts are UTF-8.
#pragma once

extern "C" {
void komayuki_canvas_init(int width, int height);
void komayuki_picture(int id, int width, int height, const unsigned char* rgba);
void komayuki_fill(int r, int g, int b);
void komayuki_paint(int id, int x, int y);
void komayuki_box(int left, int top, int right, int bottom, int r, int g, int b);
void komayuki_text(int x, int y, const char* text, int pixels, int bold, int r, int g, int b);
void komayuki_frame(int width, int height);
void komayuki_menu_item(int item, const char* caption, int parent, int order, int has_submenu);
void komayuki_check(int item);
void komayuki_end();
void komayuki_sound(const char* name);
// These two suspend the calling handler (Asyncify) and return once the
// frame has been painted or the box has been closed.
void komayuki_refresh();
void komayuki_message_box(const char* prompt, const char* title);
}
