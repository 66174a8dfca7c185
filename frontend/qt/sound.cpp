#include "frontend/qt/sound.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

// Audio back ends print their own complaints (ALSA prints several lines
// when there is no card); they are kept off stderr while SDL probes.
struct QuietStderr {
  int saved = -1;
  QuietStderr() {
    std::fflush(stderr);
    saved = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 2);
      close(null);
    }
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved >= 0) {
      dup2(saved, 2);
      close(saved);
    }
  }
};

void complain(Sound& sound, const std::string& what) {
  if (sound.complained) return;
  sound.complained = 1;
  std::fprintf(stderr, "komayuki: sounds stay silent: %s\n", what.c_str());
}

void open_device(Sound& sound) {
  sound.tried = 1;
  std::string error;
  {
    QuietStderr quiet;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
    } else {
      SDL_AudioSpec want{};
      want.freq = 44100;
      want.format = AUDIO_S16SYS;
      want.channels = 2;
      want.samples = 1024;
      SDL_AudioSpec have{};
      sound.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (sound.device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      } else {
        sound.freq = have.freq;
        sound.format = have.format;
        sound.channels = have.channels;
        SDL_PauseAudioDevice(sound.device, 0);
      }
    }
  }
  if (sound.device == 0) complain(sound, "no audio device (" + error + ")");
}

std::vector<uint8_t> load_clip(Sound& sound, const std::string& name) {
  for (const std::string& folder : sound.folders) {
    const std::string path = folder + "/" + name + ".wav";
    if (!std::filesystem::exists(path)) continue;
    SDL_AudioSpec loaded{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &loaded, &data, &length) == nullptr) {
      complain(sound, path + ": " + SDL_GetError());
      return {};
    }
    SDL_AudioCVT cvt{};
    const int built = SDL_BuildAudioCVT(&cvt, loaded.format, loaded.channels, loaded.freq,
                                        sound.format, sound.channels, sound.freq);
    std::vector<uint8_t> samples;
    if (built < 0) {
      complain(sound, path + ": " + SDL_GetError());
    } else {
      samples.assign(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult), 0);
      std::copy(data, data + length, samples.begin());
      cvt.buf = samples.data();
      cvt.len = static_cast<int>(length);
      if (built == 1 && SDL_ConvertAudio(&cvt) != 0) {
        complain(sound, path + ": " + SDL_GetError());
        samples.clear();
      } else {
        samples.resize(static_cast<size_t>(built == 1 ? cvt.len_cvt : static_cast<int>(length)));
      }
    }
    SDL_FreeWAV(data);
    return samples;
  }
  return {};
}

const SoundClip& clip(Sound& sound, const std::string& name) {
  for (const SoundClip& c : sound.clips) {
    if (c.name == name) return c;
  }
  sound.clips.push_back({name, load_clip(sound, name)});
  return sound.clips.back();
}

}  // namespace

std::vector<std::string> sound_folders(const std::string& program_dir) {
  return {program_dir + "/sounds", program_dir + "/../share/komayuki/sounds", KOMAYUKI_SOUND_DIR};
}

int sound_busy(const Sound& sound) {
  return sound.device != 0 && SDL_GetQueuedAudioSize(sound.device) > 0 ? 1 : 0;
}

int sound_play(Sound& sound, const std::string& name) {
  if (!sound.tried) open_device(sound);
  if (sound.device == 0) return 0;
  const SoundClip& c = clip(sound, name);
  if (c.samples.empty()) return 0;
  if (SDL_QueueAudio(sound.device, c.samples.data(), static_cast<Uint32>(c.samples.size())) != 0) {
    return 0;
  }
  sound.last_started = name;
  const long long bytes_per_second =
      static_cast<long long>(sound.freq) * sound.channels * SDL_AUDIO_BITSIZE(sound.format) / 8;
  if (bytes_per_second <= 0) return 1;
  const long long ms = (static_cast<long long>(c.samples.size()) * 1000 + bytes_per_second - 1) /
                       bytes_per_second;
  return ms > 0 ? static_cast<int>(ms) : 1;
}

void sound_close(Sound& sound) {
  if (sound.device != 0) {
    SDL_CloseAudioDevice(sound.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sound.device = 0;
  }
  sound.tried = 0;
}
