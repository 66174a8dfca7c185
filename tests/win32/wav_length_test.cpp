// The length of a WAV file from its RIFF header, which the program answers
// for a sound it starts so that the next one waits until it is over.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "frontend/win32/sound.h"

namespace {

// Lowest byte first, as RIFF stores its numbers. Each cast keeps only the low eight bits, so 44100
// (0xAC44) becomes 44 AC 00 00.
std::string le32(unsigned v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

std::string chunk(const std::string& id, const std::string& body) {
  // The size field counts the body without the padding byte. "abc" is stored with size 3 but takes
  // up 4 bytes, so a reader has to skip the extra one to find the next chunk.
  std::string c = id + le32(static_cast<unsigned>(body.size())) + body;
  if (body.size() % 2) c += '\0';  // chunks are word-aligned
  return c;
}

// A PCM format chunk's 16 bytes: format 1, channels, rate, byte rate,
// block align, bits.
std::string format(unsigned byte_rate) {
  // One channel of 16 bits makes 2 bytes a sample, hence half the byte rate as the sample rate.
  // The explicit length 4 is needed because the literals contain zero bytes.
  return std::string("\x01\x00\x01\x00", 4) + le32(byte_rate / 2) + le32(byte_rate) +
         std::string("\x02\x00\x10\x00", 4);
}

// The extra 4 counts the "WAVE" tag, which belongs to the RIFF body.
std::string riff(const std::string& chunks) {
  return "RIFF" + le32(static_cast<unsigned>(chunks.size() + 4)) + "WAVE" + chunks;
}

struct Case {
  const char* what;
  std::string bytes;
  int ms;
};

// The length is data bytes * 1000 / byte rate: 44100 * 1000 / 88200 = 500. Files from which no
// length can be worked out expect 0.
const Case kCases[] = {
    {"plain PCM", riff(chunk("fmt ", format(88200)) + chunk("data", std::string(44100, 'x'))), 500},
    {"a list chunk of odd size before the data",
     riff(chunk("fmt ", format(8000)) + chunk("LIST", "abc") + chunk("data", std::string(12000, 'x'))),
     1500},
    {"a longer format chunk", riff(chunk("fmt ", format(1000) + std::string("\x00\x00", 2)) +
                                   chunk("data", std::string(250, 'x'))),
     250},
    {"no data chunk", riff(chunk("fmt ", format(8000))), 0},
    {"data before any format", riff(chunk("data", std::string(100, 'x'))), 0},
    {"no RIFF file", "RIFX" + le32(4) + "WAVE", 0},
    {"an empty file", "", 0},
};

class WavLength : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    // The process id keeps test programs running side by side from sharing a file.
    path = std::wstring(temp) + L"komayuki-wav-" + std::to_wstring(GetCurrentProcessId()) +
           L"-駒打音.wav";
  }
  // Both tests use the same path, so the missing-file test relies on this removal. Deleting a file
  // that was never written just fails, and the result is ignored.
  void TearDown() override { DeleteFileW(path.c_str()); }
  void write(const std::string& bytes) {
    // CREATE_ALWAYS empties an existing file, so no bytes of a longer earlier case remain.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD wrote = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr);
    CloseHandle(file);
    ASSERT_EQ(wrote, bytes.size());
  }
  std::wstring path;
};

TEST_F(WavLength, DataSizeOverByteRate) {
  for (const Case& c : kCases) {
    write(c.bytes);
    EXPECT_EQ(wav_ms(path), c.ms) << c.what;
  }
}

TEST_F(WavLength, MissingFileIsNoLength) {
  EXPECT_EQ(wav_ms(path), 0);
}

}  // namespace
