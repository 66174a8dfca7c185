// The Platform of the Linux desktop: Qt 6 Widgets for the window, canvas,
// menus and boxes, SDL2 for the sounds.
#pragma once

#include <QElapsedTimer>
#include <QImage>

#include "shell/platform.h"
#include "shell/qt/canvas.h"
#include "shell/qt/sound.h"
#include "shell/qt/window.h"
#include "shell/twips.h"

class QtPlatform : public Platform {
 public:
  // Needs a QApplication. program_dir is where sounds/ is looked for first.
  explicit QtPlatform(const std::string& program_dir);
  ~QtPlatform() override;

  Canvas canvas;
  QImage pictures[pic::COUNT];
  Sound sound;
  GameWindow* window = nullptr;
  QElapsedTimer last_refresh;
  long long frame_ns = 16'666'667;  // the pace of refresh()

  WindowRect window_rect() override;
  void set_window_top(float twips) override;
  void set_window_left(float twips) override;
  void set_window_width(float twips) override;
  void set_window_height(float twips) override;
  void set_canvas_colour(Rgb colour) override;
  void paint_picture(pic::Id picture, float x, float y) override;
  void draw_box(float x1, float y1, float x2, float y2, Rgb colour) override;
  void set_font_bold(int bold) override;
  void print_text(float x, float y, const std::string& text, float points, Rgb colour) override;
  void refresh() override;
  void message_box(const std::string& prompt, const std::string& title) override;
  void set_check(int item) override;
  void end_program() override;
  void play_sound(const std::string& name) override;
};

// Decodes the embedded picture files; a missing or broken one stays null
// and paints nothing.
void load_pictures(QImage pictures[pic::COUNT]);

// The window icon from the embedded PNG; null when there is none.
QIcon window_icon();
