#include "Palette.h"
#include "CarriedFiles.h"
#include "PaletteFile.h"

#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace glyphor;

TEST(PaletteFile, ReadsTheFirst768BytesAndRefusesShortOrMissingFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kesu.act"));
    struct Case
    {
        int size;
        PaletteLoadStatus status;
    };
    for (const Case c : {Case{768, PaletteLoadStatus::Ok}, Case{800, PaletteLoadStatus::Ok},
                         Case{767, PaletteLoadStatus::Short}, Case{0, PaletteLoadStatus::Short}}) {
        const QByteArray bytes = patternBytes(c.size, 4);
        writeTestFile(path, bytes);
        const PaletteLoadResult r = loadPaletteFile(path);
        EXPECT_EQ(r.status, c.status) << c.size;
        if (c.status == PaletteLoadStatus::Ok) {
            EXPECT_EQ(r.palette[255],
                      qRgb(quint8(bytes[765]), quint8(bytes[766]), quint8(bytes[767])));
            EXPECT_EQ(r.palette[1], qRgb(quint8(bytes[3]), quint8(bytes[4]), quint8(bytes[5])));
        } else {
            EXPECT_EQ(r.error, QStringLiteral("Palette load error"));
        }
    }
    const PaletteLoadResult missing = loadPaletteFile(dir.filePath(QStringLiteral("none.act")));
    EXPECT_EQ(missing.status, PaletteLoadStatus::OpenFailed);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("none.act")));
}

TEST(ColourRegisters, DefaultsShowInTheCarriedPalette)
{
    const Palette palette = paletteFromBytes(readCarriedFile(CarriedFile::Palette));
    ColourRegisters registers{};
    setDefaultRegisters(registers);
    EXPECT_EQ(registers, (ColourRegisters{0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46}));
    const RegisterColours colours = registerColours(palette, registers);
    const QRgb shown[] = {0xDCDBDC, 0x000000, 0xB3654F, 0x84BC35, 0x0C515E, 0x903F81};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(colours[size_t(r)] & 0xFFFFFF, shown[r]) << "register " << r;
}

TEST(ColourRegisters, RegisterZeroTakesTheBackgroundsHue)
{
    const std::tuple<quint8, quint8, quint8> cases[] = {
        {0x0E, 0xC6, 0xCE}, {0x3A, 0x94, 0x9A}, {0xFF, 0x00, 0x0F}};
    for (auto [lum, bak, expected] : cases) {
        ColourRegisters registers{lum, bak, 0, 0, 0, 0};
        applyLuminanceRule(registers);
        EXPECT_EQ(registers[0], expected);
        EXPECT_EQ(registers[1], bak);
    }
}

TEST(ColourRegisters, PixelToRegisterMapping)
{
    struct Case
    {
        bool four, inverse;
        int value, reg;
    };
    const Case cases[] = {{false, false, 1, 0}, {false, false, 0, 1}, {false, true, 1, 1},
                          {false, true, 0, 0},  {true, false, 0, 1},  {true, false, 3, 4},
                          {true, true, 2, 3},   {true, true, 3, 5},   {true, true, 0, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(pixelRegister(c.four, c.inverse, c.value), c.reg)
            << c.four << c.inverse << c.value;
    EXPECT_EQ(registerLabel(0), QStringLiteral("LUM"));
    EXPECT_EQ(registerLabel(5), QStringLiteral("PF3 - 11"));
}
