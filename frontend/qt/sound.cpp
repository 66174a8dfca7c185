#include "frontend/qt/sound.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
// A device still opening after this long does not answer: that is said once.
constexpr auto kNoAnswer = std::chrono::seconds(2);
constexpr auto kCloseWait = std::chrono::milliseconds(500);

// The SDL2 functions the sounds take, from the library loaded at run time.
struct Sdl {
  void* library = nullptr;
  const char* (*GetError)();
  SDL_bool (*SetHint)(const char*, const char*);
  int (*InitSubSystem)(Uint32);
  void (*QuitSubSystem)(Uint32);
  SDL_AudioDeviceID (*OpenAudioDevice)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
  void (*PauseAudioDevice)(SDL_AudioDeviceID, int);
  void (*CloseAudioDevice)(SDL_AudioDeviceID);
  int (*QueueAudio)(SDL_AudioDeviceID, const void*, Uint32);
  Uint32 (*GetQueuedAudioSize)(SDL_AudioDeviceID);
  SDL_RWops* (*RWFromFile)(const char*, const char*);
  SDL_AudioSpec* (*LoadWAV_RW)(SDL_RWops*, int, SDL_AudioSpec*, Uint8**, Uint32*);
  void (*FreeWAV)(Uint8*);
  int (*BuildAudioCVT)(SDL_AudioCVT*, SDL_AudioFormat, Uint8, int, SDL_AudioFormat, Uint8, int);
  int (*ConvertAudio)(SDL_AudioCVT*);
  void (*TLSCleanup)();  // frees what SDL keeps for a thread it did not start
};

// An empty string when every function was found.
std::string load(Sdl& sdl) {
  sdl.library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (sdl.library == nullptr) return dlerror();
  std::string missing;
  auto find = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(sdl.library, name));
    if (function == nullptr) missing = name;
  };
  find(sdl.GetError, "SDL_GetError");
  find(sdl.SetHint, "SDL_SetHint");
  find(sdl.InitSubSystem, "SDL_InitSubSystem");
  find(sdl.QuitSubSystem, "SDL_QuitSubSystem");
  find(sdl.OpenAudioDevice, "SDL_OpenAudioDevice");
  find(sdl.PauseAudioDevice, "SDL_PauseAudioDevice");
  find(sdl.CloseAudioDevice, "SDL_CloseAudioDevice");
  find(sdl.QueueAudio, "SDL_QueueAudio");
  find(sdl.GetQueuedAudioSize, "SDL_GetQueuedAudioSize");
  find(sdl.RWFromFile, "SDL_RWFromFile");
  find(sdl.LoadWAV_RW, "SDL_LoadWAV_RW");
  find(sdl.FreeWAV, "SDL_FreeWAV");
  find(sdl.BuildAudioCVT, "SDL_BuildAudioCVT");
  find(sdl.ConvertAudio, "SDL_ConvertAudio");
  find(sdl.TLSCleanup, "SDL_TLSCleanup");
  return missing.empty() ? "" : "libSDL2 lacks " + missing;
}

// stderr as it was before the audio back ends were quietened, for the one
// line the sounds may write while a back end that hangs keeps it quiet.
std::mutex stderr_lock;
int quiet_count = 0;
int real_stderr = 2;

// Audio back ends print their own complaints (ALSA prints several lines
// when there is no card); they are kept off stderr while SDL probes.
struct QuietStderr {
  QuietStderr() {
    std::lock_guard<std::mutex> hold(stderr_lock);
    if (quiet_count++ > 0) return;
    std::fflush(stderr);
    real_stderr = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 2);
      close(null);
    }
  }
  ~QuietStderr() {
    std::lock_guard<std::mutex> hold(stderr_lock);
    if (--quiet_count > 0) return;
    std::fflush(stderr);
    if (real_stderr >= 0) {
      dup2(real_stderr, 2);
      close(real_stderr);
    }
    real_stderr = 2;
  }
};

}  // namespace

// What the opening thread and the GUI thread share. The thread writes the
// device's fields before it sets state to 1; once state is 1 they do not
// change.
struct SoundDevice {
  std::atomic<int> state{0};  // 0 opening, 1 open, -1 silent for good
  std::atomic<int> complained{0};
  std::atomic<int> abandoned{0};  // the program no longer wants it
  std::atomic<int> close_taken{0};  // 1 once one thread has taken the closing on
  Clock::time_point began = Clock::now();
  Sdl sdl{};
  SDL_AudioDeviceID id = 0;
  int freq = 0;
  SDL_AudioFormat format = 0;
  Uint8 channels = 0;
  std::mutex closing;
  std::condition_variable closed_signal;
  int closed = 0;
};

namespace {

void complain(SoundDevice& device, const std::string& what) {
  if (device.complained.exchange(1)) return;
  std::lock_guard<std::mutex> hold(stderr_lock);
  const std::string line = "komayuki: sounds stay silent: " + what + "\n";
  if (write(real_stderr, line.data(), line.size()) < 0) return;
}

// SDL's audio set-up and tear-down are not safe on two threads at once: a
// device still closing on its thread while the next one opens (a window made
// again in the same process) would crash inside SDL. The GUI thread never
// takes this lock, so a device that hangs holds up only these threads.
std::mutex sdl_setup;

void close_device(SoundDevice& device) {
  if (device.close_taken.exchange(1)) return;
  {
    std::lock_guard<std::mutex> setup(sdl_setup);
    device.sdl.CloseAudioDevice(device.id);
    device.sdl.QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::lock_guard<std::mutex> hold(device.closing);
  device.closed = 1;
  device.closed_signal.notify_all();
}

// On the opening thread: load SDL2, open the device and start it.
void open_device(const std::shared_ptr<SoundDevice>& shared) {
  SoundDevice& device = *shared;
  std::string error = load(device.sdl);
  if (error.empty()) {
    std::lock_guard<std::mutex> setup(sdl_setup);
    QuietStderr quiet;
    device.sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (device.sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = device.sdl.GetError();
    } else {
      SDL_AudioSpec want{};
      want.freq = 44100;
      want.format = AUDIO_S16SYS;
      want.channels = 2;
      want.samples = 1024;
      SDL_AudioSpec have{};
      device.id = device.sdl.OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (device.id == 0) {
        error = device.sdl.GetError();
        device.sdl.QuitSubSystem(SDL_INIT_AUDIO);
      } else {
        device.freq = have.freq;
        device.format = have.format;
        device.channels = have.channels;
        device.sdl.PauseAudioDevice(device.id, 0);
      }
    }
  }
  if (!error.empty()) {
    complain(device, "no audio device (" + error + ")");
    device.state.store(-1);
  } else {
    device.state.store(1);
    // Given up on while it opened: closed here, as no one else will.
    if (device.abandoned.load()) close_device(device);
  }
  if (device.sdl.TLSCleanup != nullptr) device.sdl.TLSCleanup();
}

std::vector<uint8_t> load_clip(Sound& sound, const std::string& name) {
  SoundDevice& device = *sound.device;
  const Sdl& sdl = device.sdl;
  for (const std::string& folder : sound.folders) {
    const std::string path = folder + "/" + name + ".wav";
    if (!std::filesystem::exists(path)) continue;
    SDL_AudioSpec loaded{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (sdl.LoadWAV_RW(sdl.RWFromFile(path.c_str(), "rb"), 1, &loaded, &data, &length) == nullptr) {
      complain(device, path + ": " + sdl.GetError());
      return {};
    }
    SDL_AudioCVT cvt{};
    const int built = sdl.BuildAudioCVT(&cvt, loaded.format, loaded.channels, loaded.freq,
                                        device.format, device.channels, device.freq);
    std::vector<uint8_t> samples;
    if (built < 0) {
      complain(device, path + ": " + sdl.GetError());
    } else {
      samples.assign(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult), 0);
      std::copy(data, data + length, samples.begin());
      cvt.buf = samples.data();
      cvt.len = static_cast<int>(length);
      if (built == 1 && sdl.ConvertAudio(&cvt) != 0) {
        complain(device, path + ": " + sdl.GetError());
        samples.clear();
      } else {
        samples.resize(static_cast<size_t>(built == 1 ? cvt.len_cvt : static_cast<int>(length)));
      }
    }
    sdl.FreeWAV(data);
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

void sound_open(Sound& sound) {
  if (sound.device != nullptr) return;
  sound.device = std::make_shared<SoundDevice>();
  // Detached: a device that never answers keeps its thread, not the program.
  std::thread(open_device, sound.device).detach();
}

int sound_ready(const Sound& sound) {
  return sound.device == nullptr ? 0 : sound.device->state.load();
}

int sound_busy(const Sound& sound) {
  if (sound_ready(sound) != 1) return 0;
  return sound.device->sdl.GetQueuedAudioSize(sound.device->id) > 0 ? 1 : 0;
}

int sound_play(Sound& sound, const std::string& name) {
  sound_open(sound);
  SoundDevice& device = *sound.device;
  if (device.state.load() != 1) {
    if (device.state.load() == 0 && Clock::now() - device.began > kNoAnswer) {
      complain(device, "the audio device does not answer");
    }
    return 0;
  }
  const SoundClip& c = clip(sound, name);
  if (c.samples.empty()) return 0;
  if (device.sdl.QueueAudio(device.id, c.samples.data(), static_cast<Uint32>(c.samples.size())) != 0) {
    return 0;
  }
  sound.last_started = name;
  const long long bytes_per_second =
      static_cast<long long>(device.freq) * device.channels * SDL_AUDIO_BITSIZE(device.format) / 8;
  if (bytes_per_second <= 0) return 1;
  const long long ms = (static_cast<long long>(c.samples.size()) * 1000 + bytes_per_second - 1) /
                       bytes_per_second;
  return ms > 0 ? static_cast<int>(ms) : 1;
}

void sound_close(Sound& sound) {
  std::shared_ptr<SoundDevice> device = std::move(sound.device);
  sound.clips.clear();
  if (device == nullptr) return;
  device->abandoned.store(1);
  if (device->state.load() != 1) return;  // still opening: its thread closes it
  // SDL joins its audio thread, which a blocked device holds: closed on a
  // thread of its own, waited for a while.
  std::thread([device]() {
    close_device(*device);
    device->sdl.TLSCleanup();
  }).detach();
  std::unique_lock<std::mutex> hold(device->closing);
  device->closed_signal.wait_for(hold, kCloseWait, [&]() { return device->closed == 1; });
}
