#include "Palette.h"

#include "SafeFile.h"

namespace glyphor {

PaletteLoadResult loadPaletteFile(const QString &fileName)
{
    PaletteLoadResult r;
    const Result<FileHead> head = readFileHead(fileName, PaletteFileBytes);
    if (!head) {
        r.error = head.error().text;
        return r;
    }
    if (head->bytes.size() < PaletteFileBytes) {
        r.status = PaletteLoadStatus::Short;
        r.error = QStringLiteral("Palette load error");
        return r;
    }
    r.status = PaletteLoadStatus::Ok;
    r.palette = paletteFromBytes(head->bytes);
    return r;
}

TMyPalette paletteFromBytes(const QByteArray &bytes)
{
    TMyPalette p{};
    const auto *b = reinterpret_cast<const quint8 *>(bytes.constData());
    for (int i = 0; i < 256; ++i)
        p[size_t(i)] = qRgb(b[3 * i], b[3 * i + 1], b[3 * i + 2]);
    return p;
}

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
