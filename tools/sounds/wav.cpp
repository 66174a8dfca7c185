/*
 * Builds the whole WAV image in memory, header then samples, numbers lowest byte first, and writes
 * it in one call.
 */
#include "wav.h"

#include <cstdio>

namespace {

void 置く(std::vector<unsigned char>* b, unsigned v, int bytes) {
  for (int i = 0; i < bytes; i++)
    b->push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

void 文字(std::vector<unsigned char>* b, const char* four) {
  for (int i = 0; i < 4; i++)
    b->push_back(static_cast<unsigned char>(four[i]));
}

}  // namespace

int wav_書く(const std::string& path, const std::vector<short>& samples, int rate) {
  const unsigned data_size = static_cast<unsigned>(samples.size() * 2);
  std::vector<unsigned char> b;
  文字(&b, "RIFF");
  // Counts what follows this field: 4 bytes of WAVE, 24 of the fmt chunk and 8 of the data header
  // make 36.
  置く(&b, 36 + data_size, 4);
  文字(&b, "WAVE");
  文字(&b, "fmt ");
  置く(&b, 16, 4);
  置く(&b, 1, 2);  // PCM
  置く(&b, 1, 2);  // mono
  置く(&b, rate, 4);
  置く(&b, rate * 2, 4);
  置く(&b, 2, 2);
  置く(&b, 16, 2);
  文字(&b, "data");
  置く(&b, data_size, 4);
  for (short s : samples)
    置く(&b, static_cast<unsigned short>(s), 2);

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  int ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // Closing flushes buffered bytes, so its failure also counts as a failed write.
  ok &= std::fclose(f) == 0;
  return ok;
}
