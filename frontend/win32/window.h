// The game's window: its class, its procedure, which turns the window's
// messages into calls of the frontend core, and its painting.
#pragma once

#include <windows.h>

struct Win32Backend;

// A hidden window of the game's class with the menu bar given.
HWND create_window(HINSTANCE instance, HMENU bar, Win32Backend* backend);

// Tells the core the client area's size.
void report_client(Win32Backend& backend);

// A close request that came while the game's handler runs (a transition,
// a blink) or a window destroyed from outside: the core hears it between
// two frames and ends the program. Nothing else is taken from the queue.
void take_close_request(Win32Backend& backend);

// The mouse button as Form1 expects it, from a message.
int form_button(UINT message);
