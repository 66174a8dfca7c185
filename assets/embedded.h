// The picture files compiled into the program. Each backend decodes these
// bytes once at start; the game itself opens no picture file.
#pragma once

// The bytes of one embedded file; data is null and size 0 when there is none.
struct 埋込データ {
  const unsigned char* data;
  unsigned long size;
};

// The 24-bit BMP file of a game picture by its file stem ("SITA_OU",
// "KARA_MASU_0"); {nullptr, 0} for a name the set does not hold.
埋込データ 埋込_絵(const char* 名前);

// The window's own 39 x 47 background picture (24-bit BMP).
埋込データ 埋込_背景();

// The 32 x 32, 16-colour window icon, as a PNG file and as a Windows .ico file.
埋込データ 埋込_アイコンPNG();
埋込データ 埋込_アイコンICO();
