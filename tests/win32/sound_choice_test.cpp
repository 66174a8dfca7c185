// The choice between sndPlaySoundA and sndPlaySoundW, run under Wine in the
// code page that KOMAYUKI_EXPECT_ACP names (932 in a Japanese locale, 1252
// in the C locale), and the WAV files found beside the program.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "frontend/win32/sound.h"
#include "frontend/win32/text.h"

namespace {

UINT expected_acp() {
  const char* value = std::getenv("KOMAYUKI_EXPECT_ACP");
  return value != nullptr ? static_cast<UINT>(std::atoi(value)) : 0;
}

TEST(SoundChoice, RunsInTheCodePageOfItsLocale) {
  ASSERT_NE(expected_acp(), 0u) << "KOMAYUKI_EXPECT_ACP is not set";
  EXPECT_EQ(GetACP(), expected_acp());
}

struct Case {
  const char* text;
  int wide_in_932;
  int wide_in_1252;
};

// Japanese texts survive only code page 932; "é" has no place in 932 and
// must not be bent into "e" there.
const Case kCases[] = {
    {"駒打音", 0, 1},
    {"その他", 0, 1},
    {"禁止", 0, 1},
    {"オオォ", 0, 1},
    {"残念", 0, 1},
    {"ポーズ", 0, 1},
    {"C:\\Program Files\\KOMAYUKI\\駒打音.wav", 0, 1},
    {"SystemAsterisk", 0, 0},
    {"C:\\sounds\\chime.wav", 0, 0},
    {"café", 1, 0},
    {"駒打音 café", 1, 1},
    {"", 0, 0},
};

TEST(SoundChoice, AnsiCallOnlyForTextsThatSurviveTheCodePage) {
  const UINT acp = GetACP();
  ASSERT_TRUE(acp == 932 || acp == 1252) << "code page " << acp;
  for (const Case& c : kCases) {
    const SoundCall call = sound_call_for(utf8_to_wide(c.text));
    const int wide = acp == 932 ? c.wide_in_932 : c.wide_in_1252;
    EXPECT_EQ(call.wide, wide) << c.text << " in code page " << acp;
    EXPECT_EQ(call.wide_text, utf8_to_wide(c.text)) << c.text;
    if (!wide) {
      // The ANSI text reads back as the very same text.
      const int length = MultiByteToWideChar(CP_ACP, 0, call.ansi.data(),
                                             static_cast<int>(call.ansi.size()), nullptr, 0);
      std::wstring back(static_cast<size_t>(length), L'\0');
      MultiByteToWideChar(CP_ACP, 0, call.ansi.data(), static_cast<int>(call.ansi.size()),
                          back.data(), length);
      EXPECT_EQ(back, utf8_to_wide(c.text)) << c.text;
    }
  }
}

TEST(SoundChoice, JapaneseNameInShiftJis) {
  if (GetACP() != 932) GTEST_SKIP() << "code page 932 only";
  const SoundCall call = sound_call_for(utf8_to_wide("駒打音"));
  ASSERT_EQ(call.wide, 0);
  EXPECT_EQ(call.ansi, std::string("\x8B\xEE\x91\xC5\x89\xB9"));
}

// A scratch folder with a WAV file, a folder named like one, and nothing
// for the other names.
class SoundTarget : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    dir = std::wstring(temp) + L"komayuki-sound-" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
    HANDLE file = CreateFileW((dir + L"\\駒打音.wav").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    ASSERT_TRUE(CreateDirectoryW((dir + L"\\残念.wav").c_str(), nullptr));
  }
  void TearDown() override {
    DeleteFileW((dir + L"\\駒打音.wav").c_str());
    RemoveDirectoryW((dir + L"\\残念.wav").c_str());
    RemoveDirectoryW(dir.c_str());
  }
  std::wstring dir;
};

TEST_F(SoundTarget, FileBesideTheProgramByItsFullPath) {
  EXPECT_EQ(sound_target(dir, "駒打音"), dir + L"\\駒打音.wav");
}

TEST_F(SoundTarget, NameWithoutFileIsPassedAsItIs) {
  EXPECT_EQ(sound_target(dir, "禁止"), L"禁止");
  EXPECT_EQ(sound_target(dir, "残念"), L"残念");  // a folder is no sound
  EXPECT_EQ(sound_target(L"", "駒打音"), L"駒打音");
  EXPECT_EQ(sound_target(dir, ""), L"");
}

TEST(ProgramFolder, HoldsThisProgram) {
  const std::wstring folder = program_folder();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(GetFileAttributesW((folder + L"\\test_win32_sound.exe").c_str()),
            INVALID_FILE_ATTRIBUTES);
}

}  // namespace
