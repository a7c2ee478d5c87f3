#pragma once

#include <QRgb>
#include <QString>

#include <array>

namespace glyphor {

// The machine's 256 colours; index = hue * 16 + luminance.
using Palette = std::array<QRgb, 256>;
// Colour registers 0..5, each a palette index.
using ColourRegisters = std::array<quint8, 6>;
// The screen colour of each register: palette[registers[r]].
using RegisterColours = std::array<QRgb, 6>;

void setDefaultRegisters(ColourRegisters &registers);
// Register 0 keeps only its luminance; its hue follows register 1.
void applyLuminanceRule(ColourRegisters &registers);
RegisterColours registerColours(const Palette &palette, const ColourRegisters &registers);

QString registerLabel(int reg);

// The register that shows a stored pixel: text mode passes the bit, four-colour mode the
// two-bit value; inverse cells are character codes 128..255.
inline int pixelRegister(bool fourColour, bool inverse, int value)
{
    if (fourColour)
        return inverse && value == 3 ? 5 : value + 1;
    return (value != 0) != inverse ? 0 : 1;
}

} // namespace glyphor
