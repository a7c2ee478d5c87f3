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

// The font panel shows the cells 32 to a row, each 16 x 16 pixels; the model places
// blocks on it, so its size lives here.
constexpr int PanelWidth = 512;
constexpr int PanelHeight = 256;
constexpr int CellSize = 16;
constexpr int PanelColumns = PanelWidth / CellSize; // cells of a panel row

// Byte offset in the font buffer of the first row of a character index (0..511).
// Inverse cells map onto the bytes of their normal character.
quint16 characterOffset(quint16 index);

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
