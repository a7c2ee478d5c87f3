#pragma once

#include <QtGlobal>

#include <array>

namespace glyphor {

// Both fonts side by side: font 1 in bytes 0..1023, font 2 in 1024..2047.
constexpr int FontBytes = 1024;
constexpr int CharsPerFont = 128;
constexpr int CharBytes = 8;
constexpr int CellCount = 512; // cells of the font panel, both fonts normal and inverse
using FontBuffer = std::array<quint8, 2 * FontBytes>;

// Byte offset in the font buffer of the first row of a character index (0..511).
// Inverse cells map onto the bytes of their normal character.
quint16 CharDataOffset(quint16 index);

// Derived values of a character index.
inline int fontNumber(int index)
{
    return index < 256 ? 1 : 2;
}
inline int characterCode(int index)
{
    return index % 256;
}
inline int dataCharacter(int index)
{
    return index % 128;
}
inline bool isInverse(int index)
{
    return characterCode(index) >= 128;
}

} // namespace glyphor
