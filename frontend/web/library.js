// The page's side of the seam (page_calls.h). Each call goes to the page
// object of page.js; the two waiting calls suspend the handler with
// Asyncify until the page wakes it.
mergeInto(LibraryManager.library, {
  komayuki_canvas_init: function(width, height) {
    Module['page'].canvasInit(width, height);
  },
  komayuki_picture: function(id, width, height, rgba) {
    Module['page'].picture(id, width, height, HEAPU8.slice(rgba, rgba + width * height * 4));
  },
  komayuki_fill: function(r, g, b) {
    Module['page'].fill(r, g, b);
  },
  komayuki_paint: function(id, x, y) {
    Module['page'].paint(id, x, y);
  },
  komayuki_box: function(left, top, right, bottom, r, g, b) {
    Module['page'].box(left, top, right, bottom, r, g, b);
  },
  komayuki_text: function(x, y, text, pixels, bold, r, g, b) {
    Module['page'].text(x, y, UTF8ToString(text), pixels, bold, r, g, b);
  },
  komayuki_frame: function(width, height) {
    Module['page'].frame(width, height);
  },
  komayuki_menu_item: function(item, caption, parent, order, hasSubmenu) {
    Module['page'].menuItem(item, UTF8ToString(caption), parent, order, hasSubmenu);
  },
  komayuki_check: function(item) {
    Module['page'].check(item);
  },
  komayuki_end: function() {
    Module['page'].end();
  },
  komayuki_sound: function(name) {
    Module['page'].sound(UTF8ToString(name));
  },
  komayuki_refresh__deps: ['$Asyncify'],
  komayuki_refresh: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      Module['page'].refresh(wakeUp);
    });
  },
  komayuki_message_box__deps: ['$Asyncify'],
  komayuki_message_box: function(prompt, title) {
    // The texts are read before the stack unwinds.
    var p = UTF8ToString(prompt);
    var t = UTF8ToString(title);
    return Asyncify.handleSleep(function(wakeUp) {
      Module['page'].messageBox(p, t, wakeUp);
    });
  },
});
