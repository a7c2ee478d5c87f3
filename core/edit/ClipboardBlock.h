#pragma once

#include "FontBuffer.h"
#include "Palette.h"
#include "Result.h"
#include "View.h"

#include <QString>
#include <QStringView>

namespace glyphor {

// A rectangular block of characters as it travels through the clipboard: per cell, row by
// row, a code in two hexadecimal digits ("chars") and the 8 glyph bytes in sixteen ("data").
// The reader does not check that the texts fit the size; the paste validates what it needs.
struct ClipboardBlock
{
    int width = 0;
    int height = 0;
    QString chars;
    QString data;
    bool operator==(const ClipboardBlock &) const = default;
};

// Longer clipboard texts are refused unread; the largest real block (the whole view) needs
// under 20000 characters.
constexpr qsizetype ClipboardTextLimit = 4 * 1024 * 1024;

// Compact JSON with the four members as strings, in the order width, height, chars, data.
QString writeClipboardBlock(const ClipboardBlock &block);

// Accepts width and height as strings of decimal digits or as integral JSON numbers, neither
// negative. Any other text fails with "Clipboard data parsing error".
Result<ClipboardBlock> readClipboardBlock(const QString &text);

// The screen code of a typed character: space is 0, 48..90 move down by 32, the rest stay.
quint8 screenCodeOf(quint8 character);

// The part of `range` inside an area of columns x rows cells; empty (last column before
// the first, or last row before the first) when they do not meet.
InclusiveRect clipRange(const InclusiveRect &range, int columns, int rows);

// A block of font panel cells. A selection started in the panel and released in the view
// can reach beyond 32 x 16 cells; the copy takes only the part inside the panel, so its
// size can be smaller than the range's. A range wholly outside gives a 0 x 0 block.
// Codes are the cell's index mod 256, glyphs the stored bytes of its base character.
ClipboardBlock clipboardBlockFromPanel(const FontBuffer &fonts, const InclusiveRect &range);

// A block of view cells, clipped to the 40 x 26 cells in the same way. Codes are the
// stored bytes; a glyph comes from the row's font (font 2 when lineFonts[r] is 2).
ClipboardBlock clipboardBlockFromView(const FontBuffer &fonts, const ViewBuffer &viewCells,
                                      const LineFonts &lineFonts, const InclusiveRect &range);

// A one-row block of typed text, cut to its first 32 UTF-16 code units; empty text gives
// a 0 x 0 block. The glyph is the one at fonts offset 8 * code before the inverse bit, so
// converted codes 128..255 take font 2's glyph of code - 128.
constexpr int MaxTextLength = 32;
ClipboardBlock clipboardBlockFromText(const FontBuffer &fonts, QStringView text, bool inverse);

// "Unable to paste clipboard outside megacopy mode. Clipboard contains WxH data."
QString outOfModeMessage(int width, int height);

} // namespace glyphor
