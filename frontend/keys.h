// The keys of every program, named once. A backend turns its platform's
// key codes into these and hands them to the core with the modifiers held;
// the core alone decides what each key does (frontend/core.h).
#pragma once

enum Key : int {
  kKeyNone = 0,  // any key the core does not know
  kKeyLeft,
  kKeyRight,
  kKeyUp,
  kKeyDown,
  kKeyEnter,
  kKeySpace,
  kKeyEscape,
  kKeyBackspace,
  kKeyAlt,  // either Alt key
  kKeyF10,
  kKeyTab,
  kKeyCount,
};

// Modifier bits of a key or a press. Shift, Ctrl and Alt are the bits the
// game's mouse handler counts; Meta (the Windows or Command key) the core
// adds for the keys.
constexpr int kModShift = 1;
constexpr int kModCtrl = 2;
constexpr int kModAlt = 4;
constexpr int kModMeta = 8;
