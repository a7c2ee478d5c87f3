#include "CarriedFiles.h"

#include "support/TestFiles.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace glyphor;

namespace {

QByteArray standardCharset()
{
    return readTestFile(QStringLiteral(GLYPHOR_SOURCE_DIR "/tests/fixtures/standard-charset.fnt"));
}

} // namespace

TEST(CarriedFiles, PaletteHoldsTheMachinesColours)
{
    const QByteArray act = readCarriedFile(CarriedFile::Palette);
    ASSERT_EQ(act.size(), 768);
    auto rgb = [&](int i) { return act.mid(3 * i, 3).toHex().toUpper(); };
    EXPECT_EQ(rgb(0x00), "000000");
    EXPECT_EQ(rgb(0x0F), "ECECEC");
    EXPECT_EQ(rgb(0x1F), "FFE3A1");
    EXPECT_EQ(rgb(0x94), "0C515E");
    EXPECT_EQ(rgb(0xCA), "84BC35");
    EXPECT_EQ(rgb(0xF0), "340000");
    EXPECT_EQ(rgb(0xFF), "FFE3A1");
}

TEST(CarriedFiles, DefaultViewIsTheVersion1911Pangram)
{
    const QByteArray view = readCarriedFile(CarriedFile::DefaultView);
    ASSERT_EQ(view.size(), 5955);
    EXPECT_FALSE(view.contains('\n'));
    EXPECT_TRUE(view.startsWith(R"({"version":"1911","coloredGfx":"0","chars":")"));
    const QJsonObject o = QJsonDocument::fromJson(view).object();
    EXPECT_EQ(o.keys().size(), 8);
    EXPECT_FALSE(o.contains(QStringLiteral("fortyBytes")));
    QString expected(1664, QLatin1Char('0'));
    expected.replace(2 * (2 * 32 + 3), 50,
                     QStringLiteral("34686500717569636B0062726F776E00666F78006A756D7073"));
    expected.replace(2 * (3 * 32 + 7), 34, QStringLiteral("6F76657200746865006C617A7900646F67"));
    EXPECT_EQ(o.value(QStringLiteral("chars")).toString(), expected);
    EXPECT_EQ(o.value(QStringLiteral("lines")).toString(), QString(52, QLatin1Char('0')));
    EXPECT_EQ(o.value(QStringLiteral("colors")).toString(), QStringLiteral("0E0028CA9446"));
    EXPECT_EQ(o.value(QStringLiteral("fontname1")).toString(), QStringLiteral("Default.fnt"));
    EXPECT_EQ(o.value(QStringLiteral("fontname2")).toString(), QStringLiteral("Default.fnt"));
    const QByteArray font = standardCharset();
    ASSERT_EQ(font.size(), 1024);
    EXPECT_EQ(o.value(QStringLiteral("data")).toString().toLatin1(),
              (font + font).toHex().toUpper());
}

TEST(CarriedFiles, DefaultFontsAreTheStandardCharacterSetTwice)
{
    const FontBuffer fonts = carriedDefaultFonts();
    const QByteArray font = standardCharset();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(fonts.data()), 1024), font);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(fonts.data()) + 1024, 1024), font);
}

// Lines 0 to 11 hold the coded font, 100 bytes a line; none is longer than the lines
// the machine's BASIC has always taken.
TEST(CarriedFiles, BasicListingTemplateHoldsTheFixedText)
{
    const QByteArray t = readCarriedFile(CarriedFile::BasicListingTemplate);
    ASSERT_EQ(t.size(), 1455);
    ASSERT_TRUE(t.endsWith('\x9B'));
    const QList<QByteArray> lines = t.chopped(1).split(char(0x9B));
    ASSERT_EQ(lines.size(), 14) << "a 0x9B within a line, the routine's included, splits it";
    for (int n = 0; n < 12; ++n) {
        EXPECT_TRUE(lines[n].startsWith(QByteArray::number(n) + " REM *")) << n;
        EXPECT_EQ(lines[n].size() - lines[n].indexOf('*') - 1, n < 11 ? 100 : 95) << n;
    }
    EXPECT_EQ(lines[12], "12 POKE 106,PEEK(106)-5:GRAPHICS 0:R=(PEEK(106)+1):POKE 756,R");
    const QByteArray head("13 A=USR(ADR(\""), tail("\"))");
    ASSERT_TRUE(lines[13].startsWith(head));
    ASSERT_TRUE(lines[13].endsWith(tail));
    const QByteArray routine =
        lines[13].mid(head.size(), lines[13].size() - head.size() - tail.size());
    EXPECT_FALSE(routine.contains('"')) << "a double quote would end the string";
    EXPECT_EQ(routine.front(), '\x68') << "PLA, the count of USR's arguments";
    EXPECT_EQ(routine.back(), '\x60') << "RTS";
    for (const QByteArray &line : lines)
        EXPECT_LE(line.size(), 110) << line.left(8).toStdString();
}

TEST(CarriedFiles, AboutPictureIsA512By128Png)
{
    const QByteArray png = readCarriedFile(CarriedFile::AboutPicture);
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    const QImage picture = QImage::fromData(png, "PNG");
    EXPECT_EQ(picture.size(), QSize(512, 128));
}
