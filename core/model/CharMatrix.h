#pragma once

#include "FontBuffer.h"

#include <array>

namespace glyphor {

// An 8 x 8 character indexed [column][row]: element (x, y) at x * 8 + y.
// Bit form uses all 8 columns (0 or 1); pixel form columns 0..3 (0..3).
struct TCharMatrix
{
    std::array<quint8, 64> e{};
    quint8 &at(int x, int y) { return e[size_t(x * 8 + y)]; }
    quint8 at(int x, int y) const { return e[size_t(x * 8 + y)]; }
    bool operator==(const TCharMatrix &) const = default;
};

std::array<quint8, 8> ByteToBits(quint8 b);
std::array<quint8, 4> ByteToPixels(quint8 b);
// Elements are added, not or-ed, as the machine's tools do; callers pass in-range values.
quint8 BitsToByte(const std::array<quint8, 8> &bits);
quint8 PixelsToByte(const std::array<quint8, 4> &pixels);

TCharMatrix GetCharBits(const FontBuffer &ft, quint16 index);
// Columns 4..7 of the result are left as they are in `into`.
TCharMatrix GetCharPixels(const FontBuffer &ft, quint16 index, TCharMatrix into = {});
void SetCharBits(FontBuffer &ft, TCharMatrix m, quint16 index);
void SetCharPixels(FontBuffer &ft, TCharMatrix m, quint16 index);

} // namespace glyphor
