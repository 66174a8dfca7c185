// Writing pictures as the files the program embeds.
#pragma once

#include <QImage>
#include <QString>

// A 24-bit uncompressed BMP: BI_RGB, bottom-up rows padded to 4 bytes.
int bmp_書く(const QImage& img, const QString& path);

// A Windows icon holding one 4-bit image over the classic 16-colour palette;
// every pixel must be one of those colours. Answers 0 if one is not.
int ico_書く(const QImage& img, const QString& path);

// The same picture as a PNG with a 16-colour palette.
int png_書く(const QImage& img, const QString& path);
