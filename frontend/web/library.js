// The backend functions of frontend/backend.h, as the page defines them:
// each hands its arguments to the page object of page/page.js. The two
// waiting calls suspend the handler with Asyncify until the page wakes it.
mergeInto(LibraryManager.library, {
  backend_device_ratio: function() {
    return Module['page'].deviceRatio();
  },
  backend_work_area: function(width, height) {
    var area = Module['page'].workArea();
    HEAP32[width >> 2] = area[0];
    HEAP32[height >> 2] = area[1];
  },
  backend_window_get: function(left, top, width, height) {
    var rect = Module['page'].windowRect;
    HEAP32[left >> 2] = rect[0];
    HEAP32[top >> 2] = rect[1];
    HEAP32[width >> 2] = rect[2];
    HEAP32[height >> 2] = rect[3];
  },
  backend_window_move: function(left, top) {
    Module['page'].windowMove(left, top);
  },
  backend_window_resize: function(width, height) {
    Module['page'].windowResize(width, height);
  },
  backend_show: function(factor, crisp) {
    Module['page'].show(factor, crisp);
  },
  backend_cursor: function(rects, count, r, g, b) {
    Module['page'].cursor(Array.from(HEAP32.subarray(rects >> 2, (rects >> 2) + count * 4)), r, g, b);
  },
  backend_bars: function(above, beside) {
    var bars = Module['page'].bars();
    HEAP32[above >> 2] = bars[0];
    HEAP32[beside >> 2] = bars[1];
  },
  backend_show_panes: function(count, barsBeside, numbers) {
    var panes = [];
    for (var i = 0; i < count; i++) {
      var n = HEAPF64.subarray((numbers >> 3) + i * 8, (numbers >> 3) + i * 8 + 8);
      panes.push({ left: n[0], top: n[1], width: n[2], height: n[3], x: n[4], y: n[5], factor: n[6], crisp: n[7] });
    }
    Module['page'].showPanes(panes, barsBeside);
  },
  backend_font_faces: function(faces, count) {
    var names = [];
    for (var i = 0; i < count; i++) names.push(UTF8ToString(HEAPU32[(faces >> 2) + i]));
    Module['page'].fontFaces(names);
  },
  backend_canvas_size: function(width, height, r, g, b) {
    Module['page'].canvasSize(width, height, r, g, b);
  },
  backend_fill: function(r, g, b) {
    Module['page'].fill(r, g, b);
  },
  backend_picture: function(id, width, height, rgb) {
    Module['page'].picture(id, width, height, HEAPU8.subarray(rgb, rgb + width * height * 3));
  },
  backend_paint: function(id, x, y) {
    Module['page'].paint(id, x, y);
  },
  backend_box: function(left, top, right, bottom, r, g, b) {
    Module['page'].box(left, top, right, bottom, r, g, b);
  },
  backend_text: function(x, y, text, pixels, bold, r, g, b) {
    Module['page'].text(x, y, UTF8ToString(text), pixels, bold, r, g, b);
  },
  backend_wait_frame__deps: ['$Asyncify'],
  backend_wait_frame: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      Module['page'].waitFrame(function() { wakeUp(1); });
    });
  },
  // The canvas shows what was drawn at the browser's next paint.
  backend_present: function() {},
  backend_invalidate: function() {},
  backend_menu_item: function(item, caption, parent, hasSubmenu) {
    Module['page'].menuItem(item, UTF8ToString(caption), parent, hasSubmenu);
  },
  backend_check: function(item) {
    Module['page'].check(item);
  },
  backend_message_box__deps: ['$Asyncify'],
  backend_message_box: function(prompt, title) {
    // The texts are read before the stack unwinds.
    var p = UTF8ToString(prompt);
    var t = UTF8ToString(title);
    return Asyncify.handleSleep(function(wakeUp) {
      Module['page'].messageBox(p, t, wakeUp);
    });
  },
  backend_sound_start: function(name) {
    return Module['page'].soundStart(UTF8ToString(name));
  },
  backend_open_menu_bar: function() {
    Module['page'].openMenuBar();
  },
  backend_input_ms: function() {
    return performance.now() >>> 0;
  },
  backend_log: function(line) {
    console.warn(UTF8ToString(line));
  },
  backend_end: function() {
    Module['page'].end();
  },
});
