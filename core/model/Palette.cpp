#include "Palette.h"

namespace glyphor {

void default_pal(ColorRegisters &cpal)
{
    cpal = {0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46};
}

void applyLuminanceRule(ColorRegisters &cpal)
{
    cpal[0] = quint8((cpal[1] & 0xF0) + (cpal[0] & 0x0F));
}

RegisterColors registerColors(const TMyPalette &palette, const ColorRegisters &cpal)
{
    RegisterColors c{};
    for (size_t r = 0; r < c.size(); ++r)
        c[r] = palette[cpal[r]];
    return c;
}

QString registerLabel(int reg)
{
    static const char *const labels[] = {"LUM",      "BAK - 00", "PF0 - 01",
                                         "PF1 - 10", "PF2 - 11", "PF3 - 11"};
    return reg >= 0 && reg < 6 ? QString::fromLatin1(labels[reg]) : QString();
}

} // namespace glyphor
