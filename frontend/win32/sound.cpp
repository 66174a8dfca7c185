#include "frontend/win32/sound.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

void sound_play(const std::wstring& program_dir, const std::string& name) {
  const SoundCall call = sound_call_for(sound_target(program_dir, name));
  if (call.wide) {
    sndPlaySoundW(call.wide_text.c_str(), kSoundFlags);
  } else {
    sndPlaySoundA(call.ansi.c_str(), kSoundFlags);
  }
}
