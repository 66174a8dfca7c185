// Writing 16-bit PCM mono WAV files.
#pragma once

#include <string>
#include <vector>

// Answers 1 when the whole file was written, 0 otherwise.
int wav_書く(const std::string& path, const std::vector<short>& samples, int rate);
