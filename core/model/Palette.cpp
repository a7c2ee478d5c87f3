#include "Palette.h"

namespace glyphor {

void setDefaultRegisters(ColourRegisters &registers)
{
    registers = {0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46};
}

void applyLuminanceRule(ColourRegisters &registers)
{
    registers[0] = quint8((registers[1] & 0xF0) + (registers[0] & 0x0F));
}

RegisterColours registerColours(const Palette &palette, const ColourRegisters &registers)
{
    RegisterColours c{};
    for (size_t r = 0; r < c.size(); ++r)
        c[r] = palette[registers[r]];
    return c;
}

QString registerLabel(int reg)
{
    static const char *const labels[] = {"LUM",      "BAK - 00", "PF0 - 01",
                                         "PF1 - 10", "PF2 - 11", "PF3 - 11"};
    return reg >= 0 && reg < 6 ? QString::fromLatin1(labels[reg]) : QString();
}

} // namespace glyphor
