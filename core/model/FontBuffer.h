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

// Which font: font 1 or font 2, or both at once, as a dual font file holds them. What
// takes a single font reads Dual as font 1. A single font's value indexes per-font arrays.
enum class FontSlot
{
    Font1 = 0,
    Font2 = 1,
    Dual = 2
};
constexpr std::array<FontSlot, 2> EachFont = {FontSlot::Font1, FontSlot::Font2};

// Where a slot starts in the font buffer: 1024 for font 2, else 0.
constexpr int fontFirstByte(FontSlot font)
{
    return font == FontSlot::Font2 ? FontBytes : 0;
}
// Where a slot's cells start on the font panel: 256 for font 2, else 0.
constexpr int fontFirstCell(FontSlot font)
{
    return font == FontSlot::Font2 ? 2 * CharsPerFont : 0;
}
// The number users see and type: 2 for font 2, else 1.
constexpr int fontNumber(FontSlot font)
{
    return font == FontSlot::Font2 ? 2 : 1;
}
constexpr FontSlot fontNumbered(int number)
{
    return number == 2 ? FontSlot::Font2 : FontSlot::Font1;
}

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
inline FontSlot fontOfCell(int index)
{
    return index < 256 ? FontSlot::Font1 : FontSlot::Font2;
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
