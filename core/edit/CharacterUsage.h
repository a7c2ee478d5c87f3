#pragma once

#include "FontBuffer.h"
#include "View.h"

#include <QString>

#include <array>

namespace glyphor {

// How the view uses each font panel cell, numbered as shownPanelCell() numbers them
// (0..511: font 1's codes 0..255, then font 2's); a use through an inverse code counts on
// the inverse cell. For the usage map, the where-used label, compaction and `info`.
struct CharacterUsage
{
    std::array<quint16, CellCount> cells{}; // view cells that show the panel cell
    std::array<quint8, CellCount> rows{};   // rows holding at least one of those cells

    // Whether any counted cell shows data character `code` (0..127) of `font` (Dual
    // counts as font 1), normal or inverse: a character no cell uses can change without
    // the view showing it.
    int dataCharacterCount(FontSlot font, int code) const
    {
        const size_t normal = size_t(fontFirstCell(font) + code);
        return cells[normal] + cells[normal + CharsPerFont];
    }
    bool dataCharacterUsed(FontSlot font, int code) const
    {
        return dataCharacterCount(font, code) != 0;
    }
    int unusedCount(FontSlot font) const;
};

// Counts the view's first `columns` columns of all 26 rows: the width shown (32 or 40,
// Document::viewWidth()) for what the window shows, ViewColumns for compaction and
// `info`, so that nothing in the hidden columns changes meaning. Cheap enough to run
// again after every edit.
CharacterUsage countCharacterUsage(const ViewBuffer &viewCells, const LineFonts &lineFonts,
                                   int columns);

// What the window says of panel cell `cell`: "Used 12 times in 3 rows", or "Not used".
QString usageSummary(const CharacterUsage &usage, int cell);

} // namespace glyphor
