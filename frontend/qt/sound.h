// The named sounds, played through SDL2's audio. A missing file, a missing
// device or a missing sound server all give silence and at most one line
// on stderr.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SoundClip {
  std::string name;
  std::vector<uint8_t> samples;  // in the device's format; empty: silent
};

struct Sound {
  std::vector<std::string> folders;  // searched in order for <name>.wav
  int tried = 0;                     // 1 once the device has been opened or failed
  uint32_t device = 0;               // 0: no device, everything stays silent
  int freq = 0;
  uint16_t format = 0;
  uint8_t channels = 0;
  int complained = 0;  // 1 once the one line on stderr has been written
  std::vector<SoundClip> clips;
  std::string last_started;  // the name of the last clip queued, for tests
};

// The folders searched for sounds: sounds/ beside the program, then the
// installed data folder relative to it, then the one fixed at build time.
std::vector<std::string> sound_folders(const std::string& program_dir);

// Starts a named sound and returns at once: how long it plays in
// milliseconds, 0 when nothing was queued.
int sound_play(Sound& sound, const std::string& name);

// 1 while queued audio remains to be played.
int sound_busy(const Sound& sound);

void sound_close(Sound& sound);
