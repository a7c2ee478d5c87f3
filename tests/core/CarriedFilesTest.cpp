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
    const QByteArray view = readCarriedFile(CarriedFile::putDefaultCells);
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

TEST(CarriedFiles, BasicListingTemplateHoldsTheFixedText)
{
    const QByteArray t = readCarriedFile(CarriedFile::basicListing);
    ASSERT_EQ(t.size(), 1250);
    for (int n = 0; n < 9; ++n) {
        EXPECT_EQ(t.mid(111 * n, 6), QByteArray::number(n) + " REM ");
        EXPECT_EQ(quint8(t[111 * n + 110]), 0x9B);
    }
    EXPECT_EQ(t.mid(999, 6), "9 REM ");
    EXPECT_EQ(quint8(t[1093]), 0x9B);
    EXPECT_EQ(t.mid(1094, 62), "10 POKE 106,PEEK(106)-5:GRAPHICS 0:R=(PEEK(106)+1):POKE 756,R\x9B");
    EXPECT_EQ(t.mid(1156, 14), "11 A=USR(ADR(\"");
    EXPECT_EQ(t.mid(1170, 76).toHex(' ').toUpper(),
              "68 A5 6A 85 CE E6 CE A9 00 85 CD 18 A5 88 69 05 85 CB A5 89 69 00 85 CC A9 09 85 "
              "CF A2 68 A0 00 B1 CB 91 CD CA D0 15 18 A5 CB 69 06 85 CB A5 CC 69 00 85 CC C6 CF "
              "F0 0E 30 11 A2 68 C8 D0 E1 E6 CC E6 CE 18 90 DA A2 58 18 90 D5 60");
    EXPECT_EQ(t.mid(1246, 4), "\"))\x9B");
}

TEST(CarriedFiles, AboutPictureIsA512By128Png)
{
    const QByteArray png = readCarriedFile(CarriedFile::AboutPicture);
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    const QImage picture = QImage::fromData(png, "PNG");
    EXPECT_EQ(picture.size(), QSize(512, 128));
}
