#include "CharacterUsage.h"

namespace glyphor {

int CharacterUsage::unusedCount(FontSlot font) const
{
    int unused = 0;
    for (int code = 0; code < CharsPerFont; ++code)
        unused += dataCharacterUsed(font, code) ? 0 : 1;
    return unused;
}

CharacterUsage countCharacterUsage(const ViewBuffer &viewCells, const LineFonts &lineFonts,
                                   int columns)
{
    CharacterUsage usage;
    // The last row (plus one) each panel cell was seen in, so a row counts once.
    std::array<quint8, CellCount> lastRow{};
    for (int row = 0; row < ViewRows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const size_t cell = size_t(shownPanelCell(viewCells, lineFonts, column, row));
            ++usage.cells[cell];
            if (lastRow[cell] != row + 1) {
                lastRow[cell] = quint8(row + 1);
                ++usage.rows[cell];
            }
        }
    }
    return usage;
}

QString usageSummary(const CharacterUsage &usage, int cell)
{
    const int uses = usage.cells[size_t(cell)], rows = usage.rows[size_t(cell)];
    if (uses == 0)
        return QStringLiteral("Not used");
    return QStringLiteral("Used %1 %2 in %3 %4")
        .arg(uses)
        .arg(uses == 1 ? QStringLiteral("time") : QStringLiteral("times"))
        .arg(rows)
        .arg(rows == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
}

} // namespace glyphor
