#include "View.h"

namespace glyphor {

void writeStartingView(ViewBuffer &viewCells, LineFonts &lineFonts)
{
    static const quint8 row2[] = {0x34, 0x68, 0x65, 0x00, 0x71, 0x75, 0x69, 0x63, 0x6B,
                                  0x00, 0x62, 0x72, 0x6F, 0x77, 0x6E, 0x00, 0x66, 0x6F,
                                  0x78, 0x00, 0x6A, 0x75, 0x6D, 0x70, 0x73};
    static const quint8 row3[] = {0x6F, 0x76, 0x65, 0x72, 0x00, 0x74, 0x68, 0x65, 0x00,
                                  0x6C, 0x61, 0x7A, 0x79, 0x00, 0x64, 0x6F, 0x67};
    for (size_t i = 0; i < sizeof row2; ++i)
        viewCells[size_t(viewCell(3 + int(i), 2))] = row2[i];
    for (size_t i = 0; i < sizeof row3; ++i)
        viewCells[size_t(viewCell(7 + int(i), 3))] = row3[i];
    lineFonts.fill(1);
}

bool blockFitsInView(int x, int y, const InclusiveRect &blockRange)
{
    const qint64 w = qint64(blockRange.lastColumn) - blockRange.firstColumn;
    const qint64 h = qint64(blockRange.lastRow) - blockRange.firstRow;
    return x < ViewWidth - 16 * w && y < ViewHeight - 16 * h;
}

bool blockFitsInPanel(int x, int y, const InclusiveRect &blockRange)
{
    const qint64 w = qint64(blockRange.lastColumn) - blockRange.firstColumn;
    const qint64 h = qint64(blockRange.lastRow) - blockRange.firstRow;
    return x < PanelWidth - 16 * w && y < PanelHeight - 16 * h;
}

} // namespace glyphor
