#pragma once

#include "FontBuffer.h"
#include "Result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace glyphor {

// The exports of one font (Dual counts as font 1). Each generator builds its bytes in memory; the
// file variants write them atomically and report the file and the reason on failure.

// Export type numbers, the positions in the export dialog's list.
enum ExportType
{
    ExportImageBmp = 0,
    ExportAssembler = 1,
    ExportAction = 2,
    ExportAtariBasic = 3,
    ExportFastBasic = 4,
    ExportMadsDta = 5,
    ExportBasicListingFile = 6,
};
constexpr int DataTypeHexadecimal = 1; // any other data type number means decimal

// 128 lines of 8 values, CR LF line breaks; Action! and Atari Basic end with a break too,
// as ENTER drops a last line without one. The data type is applied to every format as
// given (the dialog offers hexadecimal only where the language reads it). Atari Basic's
// REM line is numbered `basicFirstLine`, data line k basicFirstLine + 10k; BASIC takes
// line numbers up to 32767. Export types outside 1..5 give an empty text.
constexpr int BasicDataFirstLine = 10000;
constexpr int BasicDataLastFirstLine = 31000;
QByteArray fontText(const FontBuffer &fonts, FontSlot font, int exportType, int dataType,
                    int basicFirstLine = BasicDataFirstLine);
Status exportFontText(const FontBuffer &fonts, FontSlot font, const QString &fileName,
                      int exportType, int dataType);

// The same text for the preview, every line followed by CR LF, so it always ends with a
// line break even where the file does not.
QString fontTextPreview(const FontBuffer &fonts, FontSlot font, int exportType, int dataType);

// A 256 x 64 uncompressed 24-bit BMP: pixel (x, y) is panel pixel (2x, 2y), 128 rows lower
// for font 2. Panel pixels missing from a smaller image count as black.
constexpr int BitmapWidth = 256;
constexpr int BitmapHeight = 64;
QByteArray fontBitmap(const QImage &panel, FontSlot font);
Status exportFontBitmap(FontSlot font, const QString &fileName, const QImage &panel);

// The BASIC listing template (BasicListing.s) with the font in its REM lines, coded so
// that no font byte ends a line there: groups of a flag byte, 0x40 plus bit k for each
// byte k of the group that is 0x9B, and up to six font bytes, each 0x9B as 0x9A. Empty
// when the template's REM lines do not hold the coded font.
constexpr int BasicListingBytes = 1455;
QByteArray basicListing(const FontBuffer &fonts, FontSlot font);
Status exportBasicListing(const FontBuffer &fonts, FontSlot font, const QString &fileName);

} // namespace glyphor
