/*
 * Finds characters with equal glyph bytes by a circular scan of the selected character's group.
 */
#include "Duplicates.h"

namespace glyphor {

bool charactersEqual(const FontBuffer &fonts, int c1, int c2, int fontNr)
{
    const int base = fontNr * FontBytes;
    const quint8 *a = fonts.data() + base + (c1 % 128) * 8;
    const quint8 *b = fonts.data() + base + (c2 % 128) * 8;
    for (int k = 7; k >= 0; --k)
        if (a[k] != b[k])
            return false;
    return true;
}

qint16 nextDuplicate(const FontBuffer &fonts, quint16 selected, quint16 duplicate)
{
    const int s = selected % CellCount;
    const int group = (s / 128) * 128;
    const int font = s / 256;
    const int d = duplicate / 128 == s / 128 ? duplicate : s;
    // With d = 5 in group 0, c runs 6 to 127, then 0 to 4. The start d is not compared, so a sole
    // duplicate leads back to `selected`.
    for (int c = group + (d + 1) % 128; c != d; c = group + (c + 1) % 128)
        if (c != s && charactersEqual(fonts, c, s, font))
            return qint16(c);
    return qint16(s);
}

} // namespace glyphor
