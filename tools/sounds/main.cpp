// komayuki-sounds <sounds folder>: synthesises the six sounds as WAV files
// named after them.
#include <cstdio>
#include <filesystem>
#include <string>

#include "synth.h"
#include "wav.h"

// Exits with 2 on a wrong argument count, 1 if at least one sound could not be written, else 0;
// one failure does not stop the others.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: komayuki-sounds <sounds folder>\n");
    return 2;
  }
  std::error_code error;
  // Passing an error code keeps this from throwing; a folder that cannot be made shows up as
  // failed writes.
  std::filesystem::create_directories(argv[1], error);
  const char* 名前[] = {"駒打音", "その他", "禁止", "オオォ", "残念", "ポーズ"};
  int ok = 1;
  for (const char* n : 名前) {
    std::string path = std::string(argv[1]) + "/" + n + ".wav";
    if (!wav_書く(path, 量子化(合成(n)), 標本化周波数)) {
      std::fprintf(stderr, "komayuki-sounds: cannot write %s\n", path.c_str());
      ok = 0;
    }
  }
  return ok ? 0 : 1;
}
