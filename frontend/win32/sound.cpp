/*
 * Plays a named sound and works out how long it will last. sound_play resolves the name with
 * sound_target, lets sound_call_for pick the wide or the ANSI call, and asks wav_ms for the length
 * only when a file was found and the sound started. wav_ms walks the chunks of the WAV file by
 * itself and never touches the sound service.
 */
#include "frontend/win32/sound.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>

#include <cstring>

#include "frontend/win32/text.h"

namespace {

unsigned le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned>(p[3]) << 24);
}

// A short read at the end of the file counts as failure, which is also what ends the chunk loop in
// wav_ms.
int read_exactly(HANDLE file, void* into, DWORD size) {
  DWORD got = 0;
  return ReadFile(file, into, size, &got, nullptr) && got == size;
}

}  // namespace

int wav_ms(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  unsigned char riff[12];
  unsigned byte_rate = 0;
  long long ms = 0;
  if (read_exactly(file, riff, 12) && std::memcmp(riff, "RIFF", 4) == 0 &&
      std::memcmp(riff + 8, "WAVE", 4) == 0) {
    // Chunk by chunk: "fmt " holds the byte rate, "data" the samples.
    unsigned char chunk[8];
    while (read_exactly(file, chunk, 8)) {
      const unsigned size = le32(chunk + 4);
      if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
        unsigned char format[16];
        if (!read_exactly(file, format, 16)) break;
        byte_rate = le32(format + 8);
        LARGE_INTEGER rest;
        // Skips what is left of the format chunk with its padding byte: a size of 18 leaves 2
        // bytes to pass.
        rest.QuadPart = static_cast<long long>(size) - 16 + (size & 1);
        if (!SetFilePointerEx(file, rest, nullptr, FILE_CURRENT)) break;
      } else if (std::memcmp(chunk, "data", 4) == 0) {
        // 88200 bytes at 44100 bytes a second give 2000 ms. A data chunk met before any format
        // chunk leaves 0.
        if (byte_rate > 0) ms = static_cast<long long>(size) * 1000 / byte_rate;
        break;
      } else {
        LARGE_INTEGER skip;
        skip.QuadPart = static_cast<long long>(size) + (size & 1);  // chunks are word-aligned
        if (!SetFilePointerEx(file, skip, nullptr, FILE_CURRENT)) break;
      }
    }
  }
  CloseHandle(file);
  return ms > 0x7fffffff ? 0x7fffffff : static_cast<int>(ms);
}

int sound_play(const std::wstring& program_dir, const std::string& name) {
  const std::wstring target = sound_target(program_dir, name);
  const SoundCall call = sound_call_for(target);
  const BOOL started = call.wide ? sndPlaySoundW(call.wide_text.c_str(), kSoundFlags)
                                 : sndPlaySoundA(call.ansi.c_str(), kSoundFlags);
  // A name that found no file beside the program may be an alias; its
  // length is not known.
  const int file = target != utf8_to_wide(name);
  return started && file ? wav_ms(target) : 0;
}
