// The named sounds, through the Windows multimedia sound service.
#pragma once

#include <string>

// SND_ASYNC | SND_NODEFAULT | SND_NOSTOP: start and return at once, no
// default beep for a name that resolves to nothing, and a request while
// another sound plays is dropped.
constexpr unsigned kSoundFlags = 0x13;

// How one name is handed to the sound service.
struct SoundCall {
  int wide = 0;      // 1: sndPlaySoundW with `wide_text`; 0: sndPlaySoundA with `ansi`
  std::string ansi;  // the text in the ANSI code page, when `wide` is 0
  std::wstring wide_text;
};

// The one decision between the two calls. The ANSI call is used wherever
// the text survives the trip to the ANSI code page unchanged. Where it does
// not (the Japanese names on any Windows whose code page is not 932), the
// ANSI call would get question marks and every sound would be lost, so the
// wide call takes the same text instead.
SoundCall sound_call_for(const std::wstring& text);

// What a sound name resolves to: the WAV file of that name beside the
// program where there is one, its full path, so that the sounds play
// whatever the current folder is; otherwise the name as it is, which may
// still be a sound alias registered by the user.
std::wstring sound_target(const std::wstring& program_dir, const std::string& name);

// Starts the named sound; answers how long it plays in milliseconds, 0
// when it did not start or its length is not known (a sound alias).
int sound_play(const std::wstring& program_dir, const std::string& name);

// The length in milliseconds of the WAV file at `path` from its RIFF
// header (the data chunk's size over the format's byte rate); 0 when the
// file is missing or no WAV.
int wav_ms(const std::wstring& path);

// The folder the running program was started from, without a trailing
// backslash.
std::wstring program_folder();
