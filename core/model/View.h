#pragma once

#include "FontBuffer.h"

#include <array>

namespace glyphor {

// The screen view: 40 x 26 character codes, column-major (cell (c, r) at c * 26 + r),
// each row drawn in the font its line font entry names: font 2 for 2, font 1 for any other
// value, as the machine shows it.
constexpr int ViewColumns = 40;
constexpr int ViewRows = 26;
constexpr int ViewWidth = ViewColumns * 16;
constexpr int ViewHeight = ViewRows * 16;
// The view at the machine's own resolution: a pixel for each hi-res pixel and scanline,
// which the window shows 2 x 2.
constexpr int MachineViewWidth = ViewColumns * 8;
constexpr int MachineViewHeight = ViewRows * 8;
using ViewBuffer = std::array<quint8, ViewColumns * ViewRows>;
using LineFonts = std::array<quint8, ViewRows>;

// A block of cells from its first to its last column and row, both included.
struct InclusiveRect
{
    int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
    bool operator==(const InclusiveRect &) const = default;
};

inline int viewCell(int column, int row)
{
    return column * ViewRows + row;
}

// A row is drawn in font 2 when its line font entry is 2, in font 1 for any other value.
inline bool rowInSecondFont(const LineFonts &lineFonts, int row)
{
    return lineFonts[size_t(row)] == 2;
}

// The line font entry that switching a row's font leaves: font 1 after font 2, and font 2
// after font 1 or any value that shows as font 1.
inline quint8 switchedLineFont(const LineFonts &lineFonts, int row)
{
    return rowInSecondFont(lineFonts, row) ? 1 : 2;
}

// The font a row is drawn in, and where it starts: its first font panel cell (0 or 256)
// and its first byte in the font buffer (0 or 1024).
inline FontSlot rowFont(const LineFonts &lineFonts, int row)
{
    return rowInSecondFont(lineFonts, row) ? FontSlot::Font2 : FontSlot::Font1;
}
inline int rowFontFirstCell(const LineFonts &lineFonts, int row)
{
    return fontFirstCell(rowFont(lineFonts, row));
}
inline int rowFontFirstByte(const LineFonts &lineFonts, int row)
{
    return fontFirstByte(rowFont(lineFonts, row));
}

// The font panel cell (0..511: font 1's 256 codes, then font 2's) that a view cell shows:
// its code, inverse bit included, in its row's font.
inline int shownPanelCell(const ViewBuffer &viewCells, const LineFonts &lineFonts, int column, int row)
{
    return viewCells[size_t(viewCell(column, row))] + rowFontFirstCell(lineFonts, row);
}

// The first of the 8 bytes a view cell shows; an inverse cell shows its normal
// character's bytes.
inline int shownCharacterOffset(const ViewBuffer &viewCells, const LineFonts &lineFonts, int column, int row)
{
    return characterOffset(quint16(shownPanelCell(viewCells, lineFonts, column, row)));
}

// Writes the pangram into rows 2 and 3 and sets every line to font 1; no other cell changes.
void writeStartingView(ViewBuffer &viewCells, LineFonts &lineFonts);

// Whether a block of blockRange's extent placed with its top-left cell under (x, y) fits.
bool blockFitsInView(int x, int y, const InclusiveRect &blockRange);
bool blockFitsInPanel(int x, int y, const InclusiveRect &blockRange);

} // namespace glyphor
