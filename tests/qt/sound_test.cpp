// The named sounds through SDL2: found beside the program, one at a time,
// silent and quiet when anything is missing.
#include "frontend/qt/sound.h"

#include "tests/qt/game_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fstream>

namespace {

// A mono 16-bit WAV file of `ms` milliseconds of a quiet tone.
void write_wav(const std::string& path, int ms) {
  const int rate = 22050;
  const int samples = rate * ms / 1000;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(36 + samples * 2);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(samples * 2);
  for (int i = 0; i < samples; ++i)
    u16(static_cast<uint16_t>((i / 20) % 2 ? 300 : -300));
}

// Everything written to stderr while `run` runs.
template <typename F>
std::string stderr_of(F run) {
  char name[] = "/tmp/komayuki-stderr-XXXXXX";
  const int file = mkstemp(name);
  std::fflush(stderr);
  const int saved = dup(2);
  dup2(file, 2);
  run();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::string text;
  std::ifstream in(name);
  std::getline(in, text, '\0');
  close(file);
  unlink(name);
  return text;
}

// The device opened off the GUI thread, waited for (3 s at most): 1 once open.
int opened(Sound& sound) {
  sound_open(sound);
  return QTest::qWaitFor([&]() { return sound_ready(sound) != 0; }, 3000) && sound_ready(sound) == 1;
}

struct SoundFolder {
  QTemporaryDir dir;
  Sound sound;
  SoundFolder() {
    write_wav(dir.path().toStdString() + "/駒打音.wav", 250);
    write_wav(dir.path().toStdString() + "/禁止.wav", 250);
    sound.folders = {dir.path().toStdString() + "/nowhere", dir.path().toStdString()};
  }
  ~SoundFolder() { sound_close(sound); }
};

// A clip answers how long it plays, which is what the core's one sound at
// a time goes by, and the device really plays it out in about that time.
TEST(Sound, AClipAnswersItsLengthAndPlaysItOut) {
  qputenv("SDL_AUDIODRIVER", "dummy");  // plays in real time without a sound card
  SoundFolder f;
  ASSERT_TRUE(opened(f.sound));
  EXPECT_NEAR(sound_play(f.sound, "駒打音"), 250, 1);
  EXPECT_EQ(f.sound.last_started, "駒打音");
  EXPECT_EQ(sound_busy(f.sound), 1);
  ASSERT_TRUE(QTest::qWaitFor([&]() { return sound_busy(f.sound) == 0; }, 3000));
  // A name without a file is silent and answers no length.
  EXPECT_EQ(sound_play(f.sound, "ポーズ"), 0);
  EXPECT_NEAR(sound_play(f.sound, "禁止"), 250, 1);
  EXPECT_EQ(f.sound.last_started, "禁止");
  qunsetenv("SDL_AUDIODRIVER");
}

// Through the core: a second sound while the first plays is dropped.
TEST(Sound, TheProgramPlaysOneAtATime) {
  qputenv("SDL_AUDIODRIVER", "dummy");
  Game g;
  SoundFolder f;
  g.backend.sound.folders = f.sound.folders;
  ASSERT_TRUE(opened(g.backend.sound));
  g.platform.play_sound("駒打音");
  g.platform.play_sound("禁止");
  EXPECT_EQ(g.backend.sound.last_started, "駒打音");
  ASSERT_TRUE(QTest::qWaitFor([&]() { return sound_busy(g.backend.sound) == 0; }, 3000));
  QTest::qWait(50);
  g.platform.play_sound("禁止");
  EXPECT_EQ(g.backend.sound.last_started, "禁止");
  qunsetenv("SDL_AUDIODRIVER");
}

TEST(Sound, NoDeviceIsSilentWithOneLineAtMost) {
  qputenv("SDL_AUDIODRIVER", "no-such-driver");
  SoundFolder f;
  const std::string said = stderr_of([&]() {
    EXPECT_FALSE(opened(f.sound));
    for (const char* name : {"駒打音", "禁止", "駒打音", "オオォ"}) {
      EXPECT_EQ(sound_play(f.sound, name), 0);
    }
  });
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(sound_ready(f.sound), -1);
  qunsetenv("SDL_AUDIODRIVER");
}

TEST(Sound, BrokenFileIsSilent) {
  qputenv("SDL_AUDIODRIVER", "dummy");
  SoundFolder f;
  std::ofstream(f.dir.path().toStdString() + "/残念.wav") << "not a sound";
  ASSERT_TRUE(opened(f.sound));
  const std::string said = stderr_of([&]() { EXPECT_EQ(sound_play(f.sound, "残念"), 0); });
  EXPECT_LE(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_GT(sound_play(f.sound, "駒打音"), 0);
  qunsetenv("SDL_AUDIODRIVER");
}

// The six sounds the game names, as they are shipped.
TEST(Sound, TheGamesSoundsAllPlay) {
  qputenv("SDL_AUDIODRIVER", "dummy");
  Sound sound;
  sound.folders = {KOMAYUKI_SHIPPED_SOUNDS};
  ASSERT_TRUE(opened(sound));
  for (const char* name : {"駒打音", "その他", "禁止", "オオォ", "残念", "ポーズ"}) {
    ASSERT_TRUE(QTest::qWaitFor([&]() { return sound_busy(sound) == 0; }, 5000));
    EXPECT_GT(sound_play(sound, name), 0) << name;
  }
  sound_close(sound);
  qunsetenv("SDL_AUDIODRIVER");
}

TEST(Sound, FoldersBesideTheProgramFirst) {
  const std::vector<std::string> folders = sound_folders("/opt/k/bin");
  ASSERT_EQ(folders.size(), 3u);
  EXPECT_EQ(folders[0], "/opt/k/bin/sounds");
  EXPECT_EQ(folders[1], "/opt/k/bin/../share/komayuki/sounds");
}

}  // namespace
