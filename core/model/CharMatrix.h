#pragma once

#include "FontBuffer.h"

#include <array>

namespace glyphor {

// An 8 x 8 character indexed [column][row]: element (x, y) at x * 8 + y.
// Bit form uses all 8 columns (0 or 1); pixel form columns 0..3 (0..3).
struct CharacterPixels
{
    std::array<quint8, 64> e{};
    quint8 &at(int x, int y) { return e[size_t(x * 8 + y)]; }
    quint8 at(int x, int y) const { return e[size_t(x * 8 + y)]; }
    bool operator==(const CharacterPixels &) const = default;
};

// A row byte's pixels, left to right: text-mode pixel k is bit 7 - k, four-colour pixel k
// the two bits from bit 6 - 2k.
constexpr quint8 textPixel(quint8 byte, int column)
{
    return quint8((byte >> (7 - column)) & 1);
}
constexpr quint8 fourColourPixel(quint8 byte, int column)
{
    return quint8((byte >> (6 - 2 * column)) & 3);
}
// What a pixel value adds to its row byte.
constexpr unsigned textPixelBits(unsigned value, int column)
{
    return value << (7 - column);
}
constexpr unsigned fourColourPixelBits(unsigned value, int column)
{
    return value << (6 - 2 * column);
}

std::array<quint8, 8> byteToBits(quint8 b);
std::array<quint8, 4> byteToPixels(quint8 b);
// Elements are added, not or-ed, as the machine's tools do; callers pass in-range values.
quint8 bitsToByte(const std::array<quint8, 8> &bits);
quint8 pixelsToByte(const std::array<quint8, 4> &pixels);

CharacterPixels characterBits(const FontBuffer &fonts, quint16 index);
// Columns 4..7 of the result are left as they are in `into`.
CharacterPixels characterPixels(const FontBuffer &fonts, quint16 index, CharacterPixels into = {});
void setCharacterBits(FontBuffer &fonts, CharacterPixels m, quint16 index);
void setCharacterPixels(FontBuffer &fonts, CharacterPixels m, quint16 index);

} // namespace glyphor
