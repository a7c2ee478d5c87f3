#include "BinaryView.h"
#include "PaletteFile.h"

#include "CarriedFiles.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace glyphor;

namespace {

// Entry i is the grey i, i, i: the nearest even entry of a grey is easy to tell.
Palette greyPalette()
{
    Palette p;
    for (int i = 0; i < 256; ++i)
        p[size_t(i)] = qRgb(i, i, i);
    return p;
}

// Header of a .vf2 (with the version byte) or of the other formats (without), followed by
// `cells` pattern bytes. Line fonts are 1, 2, 1, 2, 2, 1, 3, 0; the greys map to
// registers 0, 14, 40, 4 (5 lies between 4 and 6), 200, 70.
QByteArray binaryView(int version, quint8 mode, int cells, bool vf2 = true)
{
    QByteArray b;
    if (vf2) {
        b += char(version);
        b += char(mode);
        b += QByteArray("\x01\x02\x01\x02\x02\x01\x03\x00", 8);
    } else {
        b += char(mode);
    }
    for (int grey : {0, 14, 40, 5, 201, 70})
        b += QByteArray(3, char(grey));
    return b + patternBytes(cells, 3);
}

const ColourRegisters headerColours{0, 14, 40, 4, 200, 70};

} // namespace

TEST(nearestPaletteColour, PicksTheClosestEvenEntryAndTheLowestOnATie)
{
    const Palette carried = paletteFromBytes(readCarriedFile(CarriedFile::Palette));
    EXPECT_EQ(nearestPaletteColour(0, 0, 0, carried), 0);
    EXPECT_EQ(nearestPaletteColour(0x84, 0xBC, 0x35, carried), 0xCA);

    Palette white;
    white.fill(qRgb(255, 255, 255));
    white[1] = qRgb(0, 0, 0); // odd entries never count
    white[6] = qRgb(0, 0, 0);
    white[8] = qRgb(0, 0, 0);
    EXPECT_EQ(nearestPaletteColour(0, 0, 0, white), 6);
    EXPECT_EQ(nearestPaletteColour(255, 255, 255, white), 0);

    const Palette grey = greyPalette();
    EXPECT_EQ(nearestPaletteColour(5, 5, 5, grey), 4);
    EXPECT_EQ(nearestPaletteColour(255, 255, 255, grey), 254);
    EXPECT_EQ(nearestPaletteColour(7, 9, 8, grey), 8);
}

TEST(BinaryView, FormatFollowsTheExtensionInAnyCase)
{
    EXPECT_EQ(binaryViewFormatOf(QStringLiteral("/a/b.vf2")), BinaryViewFormat::Vf2);
    EXPECT_EQ(binaryViewFormatOf(QStringLiteral("B.VF2")), BinaryViewFormat::Vf2);
    EXPECT_EQ(binaryViewFormatOf(QStringLiteral("c.Vfn")), BinaryViewFormat::Vfn);
    EXPECT_EQ(binaryViewFormatOf(QStringLiteral("d.scr")), BinaryViewFormat::ModeAndColours);
    EXPECT_EQ(binaryViewFormatOf(QStringLiteral("vf2")), BinaryViewFormat::ModeAndColours);
}

TEST(BinaryView, ReadsTheCellsEachFormatHolds)
{
    // Expected code of a cell, or -1 for a cell the file leaves alone.
    using Expect = std::function<int(int c, int r)>;
    const QByteArray block = patternBytes(26 * 32, 3);
    const auto at = [&](int i) { return int(quint8(block[i])); };
    const struct
    {
        const char *name;
        QByteArray file;
        bool fourColour;
        bool lineFonts;
        Expect expect;
    } cases[] = {
        {"v0.vf2", binaryView(0, 0, 0), false, true, [](int, int) { return -1; }},
        {"v1.vf2", binaryView(1, 7, 0), true, true, [](int, int) { return -1; }},
        {"v2.vf2", binaryView(2, 1, 248), true, true,
         [&](int c, int r) { return c < 31 && r < 8 ? at(r * 31 + c) : -1; }},
        {"v3.VF2", binaryView(3, 0, 832), false, true,
         [&](int c, int r) { return c < 32 ? at(r * 32 + c) : -1; }},
        {"old.vfn", binaryView(0, 2, 186, false), true, false,
         [&](int c, int r) {
             if (c >= 31 || r >= 8)
                 return -1;
             return r < 6 ? at(c * 6 + r) : 0;
         }},
        {"other.scr", binaryView(0, 1, 500, false), true, false, [](int, int) { return -1; }},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeTestFile(path, c.file);
        const BinaryViewResult r = readBinaryView(path, greyPalette());
        ASSERT_EQ(r.status, BinaryViewStatus::Loaded) << c.name << r.error.toStdString();
        EXPECT_EQ(r.fourColour, c.fourColour) << c.name;
        EXPECT_EQ(r.registers, headerColours) << c.name;

        ViewBuffer viewCells;
        viewCells.fill(0xEE);
        LineFonts lineFonts;
        lineFonts.fill(9);
        r.patch.applyTo(viewCells, lineFonts);
        const LineFonts lines{1, 2, 1, 2, 2, 1, 3, 0, 9, 9, 9, 9, 9,
                              9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
        LineFonts untouched;
        untouched.fill(9);
        EXPECT_EQ(lineFonts, c.lineFonts ? lines : untouched) << c.name;
        for (int col = 0; col < ViewColumns; ++col) {
            for (int row = 0; row < ViewRows; ++row) {
                const int e = c.expect(col, row);
                ASSERT_EQ(viewCells[viewCell(col, row)], e < 0 ? 0xEE : e)
                    << c.name << " cell " << col << "," << row;
            }
        }
    }
}

TEST(BinaryView, RefusesNewerVersionsAndFilesThatEndEarly)
{
    const struct
    {
        const char *name;
        QByteArray file;
        BinaryViewStatus status;
    } cases[] = {
        {"v4.vf2", binaryView(4, 0, 832), BinaryViewStatus::NewerVersion},
        {"v255.vf2", QByteArray(1, '\xff'), BinaryViewStatus::NewerVersion},
        {"empty.vf2", {}, BinaryViewStatus::Failed},
        {"header.vf2", binaryView(0, 0, 0).left(27), BinaryViewStatus::Failed},
        {"v2.vf2", binaryView(2, 0, 247), BinaryViewStatus::Failed},
        {"v3.vf2", binaryView(3, 0, 831), BinaryViewStatus::Failed},
        {"cells.vfn", binaryView(0, 0, 185, false), BinaryViewStatus::Failed},
        {"header.vfn", binaryView(0, 0, 0, false).left(10), BinaryViewStatus::Failed},
        {"colours.scr", binaryView(0, 0, 0, false).left(18), BinaryViewStatus::Failed},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        writeTestFile(path, c.file);
        const BinaryViewResult r = readBinaryView(path, greyPalette());
        EXPECT_EQ(r.status, c.status) << c.name;
        if (c.status == BinaryViewStatus::NewerVersion) {
            EXPECT_EQ(r.error,
                      QStringLiteral(
                          "File was created in newer version of Glyphor (incorrect file?\?\?)"))
                << c.name;
        } else {
            EXPECT_TRUE(r.error.contains(path) && r.error.contains(QStringLiteral("ends early")))
                << r.error.toStdString();
        }
        EXPECT_TRUE(r.patch.cellSet.none() && r.patch.lineSet.none()) << c.name;
        EXPECT_EQ(r.registers, ColourRegisters{}) << c.name;
    }

    const QString missing = dir.filePath(QStringLiteral("missing.vf2"));
    const BinaryViewResult r = readBinaryView(missing, greyPalette());
    EXPECT_EQ(r.status, BinaryViewStatus::Failed);
    EXPECT_TRUE(r.error.contains(missing)) << r.error.toStdString();
}

TEST(DatFile, ReadsRowsOfTheShownWidthAsFarAsTheFileGoes)
{
    const struct
    {
        int width, size;
    } cases[] = {{40, 100}, {32, 100}, {40, 2000}, {32, 2000}, {40, 0}, {32, 832}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.dat"));
    for (const auto &c : cases) {
        const QByteArray file = patternBytes(c.size, 5);
        writeTestFile(path, file);
        const glyphor::Result<ViewPatch> r = readDatFile(path, c.width);
        ASSERT_TRUE(r) << r.error().text.toStdString();
        ViewBuffer viewCells;
        viewCells.fill(0xEE);
        LineFonts lineFonts;
        lineFonts.fill(9);
        r->applyTo(viewCells, lineFonts);
        EXPECT_TRUE(r->lineSet.none());
        for (int row = 0; row < ViewRows; ++row) {
            for (int col = 0; col < ViewColumns; ++col) {
                const int i = row * c.width + col;
                const int expected = col < c.width && i < c.size ? quint8(file[i]) : 0xEE;
                ASSERT_EQ(viewCells[viewCell(col, row)], expected)
                    << c.width << "/" << c.size << " cell " << col << "," << row;
            }
        }
    }

    const glyphor::Result<ViewPatch> missing =
        readDatFile(dir.filePath(QStringLiteral("none.dat")), 40);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.error().text.contains(QStringLiteral("none.dat")));
}

TEST(DatFile, WritesRowsOfTheShownWidth)
{
    ViewBuffer viewCells;
    for (int c = 0; c < ViewColumns; ++c) {
        for (int r = 0; r < ViewRows; ++r)
            viewCells[viewCell(c, r)] = quint8(r * 40 + c);
    }
    QTemporaryDir dir;
    for (int width : {32, 40}) {
        const QString path = dir.filePath(QStringLiteral("w%1.dat").arg(width));
        const glyphor::Status written = writeDatFile(path, viewCells, width);
        ASSERT_TRUE(written) << written.error().text.toStdString();
        const QByteArray bytes = readTestFile(path);
        ASSERT_EQ(bytes.size(), 26 * width);
        for (int i = 0; i < bytes.size(); ++i)
            ASSERT_EQ(quint8(bytes[i]), quint8((i / width) * 40 + i % width)) << width << " " << i;
    }
    const glyphor::Status refused =
        writeDatFile(dir.filePath(QStringLiteral("no/such.dat")), viewCells, 40);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.error().text.contains(QStringLiteral("such.dat")));
}
