#include "FontPanel.h"

#include "support/PixelGrid.h"

#include <gtest/gtest.h>

using namespace glyphor;

namespace {

struct Panel
{
    FontBuffer fonts{};
    QImage image = newPanelImage();
    void redraw(bool fourColour) { drawFontPanel(image, fonts, testColours(), fourColour); }
};

} // namespace

TEST(drawFontPanel, AllZeroFontsInTextMode)
{
    Panel p;
    p.redraw(false);
    for (int index : {0, 127, 256, 383})
        EXPECT_EQ(cellRegisters(p.image, index, false), uniform(u'1', false)) << index;
    for (int index : {128, 255, 384, 511})
        EXPECT_EQ(cellRegisters(p.image, index, false), uniform(u'0', false)) << index;
}

TEST(drawFontPanel, FullCharacterIsInkInItsNormalCellAndBackgroundInItsInverseCell)
{
    Panel p;
    std::fill_n(p.fonts.begin() + 1024 + 127 * 8, 8, 0xFF); // font 2, character 127
    p.redraw(false);
    EXPECT_EQ(cellCorner(511), QPoint(496, 240));
    EXPECT_EQ(cellRegisters(p.image, 383, false), uniform(u'0', false));
    EXPECT_EQ(cellRegisters(p.image, 511, false), uniform(u'1', false));
    EXPECT_EQ(cellRegisters(p.image, 127, false), uniform(u'1', false)); // font 1 untouched
}

TEST(drawFontPanel, TextModeBitsLeftToRight)
{
    Panel p;
    p.fonts[5 * 8 + 3] = 0xA5; // character 5, row 3
    p.redraw(false);
    EXPECT_EQ(cellRegisters(p.image, 5, false).section(u'/', 3, 3), QStringLiteral("01011010"));
    EXPECT_EQ(cellRegisters(p.image, 133, false).section(u'/', 3, 3), QStringLiteral("10100101"));
}

TEST(drawFontPanel, FourColourValuesAndTheInverseRegisterFive)
{
    Panel p;
    p.fonts[0] = 0xFF;                // character 0 row 0: four pixels of value 3
    p.fonts[1] = 0x1B;                // row 1: values 0, 1, 2, 3
    p.fonts[1024 + 9 * 8 + 7] = 0x1B; // font 2, character 9, bottom row
    p.redraw(true);
    const QString normal = cellRegisters(p.image, 0, true);
    const QString inverse = cellRegisters(p.image, 128, true);
    EXPECT_EQ(normal.section(u'/', 0, 1), QStringLiteral("4444/1234"));
    EXPECT_EQ(inverse.section(u'/', 0, 1), QStringLiteral("5555/1235"));
    EXPECT_EQ(normal.section(u'/', 2, 2), QStringLiteral("1111"));
    EXPECT_EQ(cellRegisters(p.image, 265, true).section(u'/', 7, 7), QStringLiteral("1234"));
    EXPECT_EQ(cellRegisters(p.image, 393, true).section(u'/', 7, 7), QStringLiteral("1235"));
}

TEST(RedrawCharCells, RepaintsBothCellsLikeAWholeRedraw)
{
    for (bool fourColour : {false, true}) {
        for (int selected : {2, 130, 300, 511}) {
            Panel p;
            p.redraw(fourColour);
            const QImage before = p.image;
            const int o = characterOffset(quint16(selected));
            const quint8 rows[] = {0x00, 0xFF, 0x1B, 0x6C, 0x81, 0xA5, 0x3C, 0xE4};
            std::copy(std::begin(rows), std::end(rows), p.fonts.begin() + o);
            drawCharacterCells(p.image, p.fonts, quint16(selected), testColours(), fourColour);
            Panel whole;
            whole.fonts = p.fonts;
            whole.redraw(fourColour);
            EXPECT_EQ(p.image, whole.image) << "gfx " << fourColour << " index " << selected;
            EXPECT_NE(p.image, before);
        }
    }
}

TEST(RedrawCharCells, ReportsThePartThatChanged)
{
    Panel p;
    p.redraw(false);
    EXPECT_TRUE(drawCharacterCells(p.image, p.fonts, 3, testColours(), false).isEmpty());
    p.fonts[size_t(characterOffset(3) + 5)] = 0x10; // pixel 3 of row 5
    EXPECT_EQ(drawCharacterCells(p.image, p.fonts, 3, testColours(), false), QRect(6, 10, 2, 2));
    p.redraw(true);
    p.fonts[size_t(characterOffset(3) + 1)] = 0x30; // four-colour pixel 1 of row 1
    EXPECT_EQ(drawCharacterCells(p.image, p.fonts, 3, testColours(), true), QRect(4, 2, 4, 2));
}

TEST(drawHexCharacter, DrawsHexadecimalCharactersAtAnyPixelSize)
{
    QImage img(64, 32, QImage::Format_RGB32);
    img.fill(Qt::white);
    QString error;
    // An inverse code with all-zero data paints register 0 throughout in text mode.
    ASSERT_TRUE(
        drawHexCharacter(img, u"0000000000000000", u"80", 0, 0, true, 2, testColours(), &error));
    EXPECT_EQ(charRegisters(img, 0, 0, false), uniform(u'0', false));
    // Lower-case digits are accepted; four-colour pixels are two pixel sizes wide.
    ASSERT_TRUE(
        drawHexCharacter(img, u"1b1b1b1b1b1b1b1b", u"05", 16, 0, false, 4, testColours(), &error));
    EXPECT_EQ(charRegisters(img, 16, 0, true, 4).section(u'/', 0, 0), QStringLiteral("1234"));
    ASSERT_TRUE(
        drawHexCharacter(img, u"FFFFFFFFFFFFFFFF", u"C1", 16, 0, false, 4, testColours(), &error));
    EXPECT_EQ(charRegisters(img, 16, 0, true, 4), uniform(u'5', true));
}

TEST(drawHexCharacters, DrawsABlockRowByRow)
{
    QImage img(48, 32, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QString data = QStringLiteral("FFFFFFFFFFFFFFFF") + QString(16, u'0') +
                         QString(16, u'0') + QStringLiteral("FFFFFFFFFFFFFFFF");
    QString error;
    ASSERT_TRUE(
        drawHexCharacters(img, data, u"00000000", 8, 0, 2, 2, true, 2, testColours(), &error));
    EXPECT_EQ(charRegisters(img, 8, 0, false), uniform(u'0', false));
    EXPECT_EQ(charRegisters(img, 24, 0, false), uniform(u'1', false));
    EXPECT_EQ(charRegisters(img, 8, 16, false), uniform(u'1', false));
    EXPECT_EQ(charRegisters(img, 24, 16, false), uniform(u'0', false));
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255)); // nothing left of x

    const QImage untouched = img;
    EXPECT_TRUE(drawHexCharacters(img, data, u"00", 0, 0, 0, 5, true, 2, testColours(), &error));
    EXPECT_TRUE(drawHexCharacters(img, data, u"00", 0, 0, 5, 0, true, 2, testColours(), &error));
    EXPECT_EQ(img, untouched);
}

TEST(drawHexCharacters, BadOrShortTextIsAnErrorAndDrawsNoFurther)
{
    struct Case
    {
        QString data, chars, message;
    };
    const QString full(16, u'F');
    const Case cases[] = {
        {full + QStringLiteral("FFFFFFFFFFFFFF"), QStringLiteral("0000"),
         QStringLiteral("'$' is not a valid integer value")},
        {full + QStringLiteral("FFFFFFFFFFFFFFG0"), QStringLiteral("0000"),
         QStringLiteral("'$G0' is not a valid integer value")},
        {full + full, QStringLiteral("00"), QStringLiteral("'$' is not a valid integer value")},
        {full + full, QStringLiteral("00x1"), QStringLiteral("'$x1' is not a valid integer value")},
    };
    for (const Case &c : cases) {
        QImage img(32, 16, QImage::Format_RGB32);
        img.fill(Qt::white);
        QString error;
        EXPECT_FALSE(
            drawHexCharacters(img, c.data, c.chars, 0, 0, 2, 1, true, 2, testColours(), &error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(charRegisters(img, 0, 0, false), uniform(u'0', false)); // first one drawn
        EXPECT_EQ(img.pixel(16, 0), qRgb(255, 255, 255));                 // second one not
    }
}

TEST(drawHexCharacters, HugeClaimedBlocksStopAtTheEndOfTheText)
{
    QImage img(32, 16, QImage::Format_RGB32);
    QString error;
    EXPECT_FALSE(drawHexCharacters(img, QString(32, u'0'), QStringLiteral("0000"), -40, -40, 100000,
                                   100000, false, 2, testColours(), &error));
    EXPECT_EQ(error, QStringLiteral("'$' is not a valid integer value"));
}

// Rectangles narrower and wider than a 64-byte block, at odd places and clipped at every
// edge: exactly their pixels change.
TEST(FillRect, SetsExactlyTheClippedRectangle)
{
    const struct
    {
        qint64 x, y, w, h;
    } cases[] = {
        {3, 2, 1, 1},   {5, 7, 15, 3},     {0, 0, 16, 1},     {9, 4, 17, 5},
        {1, 1, 40, 30}, {-7, -3, 100, 50}, {60, 20, 64, 100}, {-1000000, 5, 2000000, 2},
        {30, 10, 0, 5}, {70, 5, 3, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        QImage image(67, 33, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x, y, 1));
        const QImage before = image;
        const QRgb colour = qRgb(200, 100, 50);
        fillRect(image, c.x, c.y, c.w, c.h, colour);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
                ASSERT_EQ(image.pixel(x, y), inside ? colour : before.pixel(x, y))
                    << "at " << x << "," << y;
            }
    }
}
