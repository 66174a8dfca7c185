// The named sounds, played through SDL2's audio. SDL2 is loaded (dlopen)
// and the device opened on a thread of its own, so that a sound system that
// hangs or blocks never holds up the window: a missing library, file,
// device or sound server, or one that does not answer, all give silence and
// at most one line on stderr.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SoundClip {
  std::string name;
  std::vector<uint8_t> samples;  // in the device's format; empty: silent
};

struct SoundDevice;  // shared with the thread that opens it (sound.cpp)

struct Sound {
  std::vector<std::string> folders;     // searched in order for <name>.wav
  std::shared_ptr<SoundDevice> device;  // null until sound_open
  std::vector<SoundClip> clips;
  std::string last_started;  // the name of the last clip queued, for tests
};

// The folders searched for sounds: sounds/ beside the program, then the
// installed data folder relative to it, then the one fixed at build time.
std::vector<std::string> sound_folders(const std::string& program_dir);

// Starts opening the device on a thread of its own and returns at once;
// nothing when it is open or opening already.
void sound_open(Sound& sound);

// 1 once the device is open, -1 when it cannot be (silent for good), 0
// while it is being opened (or was never asked for).
int sound_ready(const Sound& sound);

// Starts a named sound and returns at once: how long it plays in
// milliseconds, 0 when nothing was queued (also while the device opens).
int sound_play(Sound& sound, const std::string& name);

// 1 while queued audio remains to be played.
int sound_busy(const Sound& sound);

// Closes the device, waiting for it half a second at most: a device that
// does not let go is left to the end of the process.
void sound_close(Sound& sound);
