/*
 * Folds the sixteen panel rows onto the fonts' eight.
 */
#include "FontBuffer.h"

namespace glyphor {

quint16 characterOffset(quint16 index)
{
    int row = index / 32;
    const int column = index % 32;
    // Rows 9 and 13 both become 5.
    if (row > 3 && row < 12)
        row -= 4;
    if (row > 11 && row < 16)
        row -= 8;
    return quint16(row * 256 + column * 8);
}

} // namespace glyphor
