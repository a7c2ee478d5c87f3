/*
 * Pastes hex-text blocks into a font buffer or a view buffer and checks which bytes changed, which
 * did not, and the exact error text. Buffers start filled with a marker, in most tests 0xEE, so a
 * stray write shows up as well as a missing one. A block carries its size, a text of character
 * codes used by the view paste, and a text of glyph bytes used by the font pastes. Two rules run
 * through the tests: a refused paste changes neither buffer nor selection, and parts of a block
 * outside the target are dropped without an error.
 */
#include "BlockPaste.h"

#include "HexText.h"
#include "support/Fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using namespace glyphor;

namespace {

// Glyph k of a block: all eight bytes k + 1, so every cell is told apart.
QString glyphs(int count)
{
    // Sixteen equal digits make one glyph. The digits repeat after 15 glyphs, and glyph 13 comes
    // out as 0xEE, the same as the buffer marker, so it would look unwritten; the cases below
    // write glyphs 0 to 3.
    QString s;
    for (int k = 0; k < count; ++k)
        s += QString(16, QChar(u"123456789ABCDEF"[k % 15]));
    return s;
}

quint8 glyphByte(int k)
{
    // Multiplying by 0x11 repeats the digit in both halves of the byte: glyph 2 is 0x33.
    return quint8(((k % 15) + 1) * 0x11);
}

// The offsets that differ from an all-0xEE buffer.
std::vector<int> changedOffsets(const FontBuffer &fonts)
{
    // Offsets come out in ascending order, so the lists they are compared with must be sorted too.
    // A byte written as 0xEE goes unnoticed.
    std::vector<int> changed;
    for (int i = 0; i < int(fonts.size()); ++i)
        if (fonts[size_t(i)] != 0xEE)
            changed.push_back(i);
    return changed;
}

std::vector<int> charBytes(std::initializer_list<int> offsets)
{
    // Keeps the order of its arguments, so the starting offsets have to be passed in ascending
    // order to match changedOffsets.
    std::vector<int> all;
    for (int o : offsets)
        for (int l = 0; l < 8; ++l)
            all.push_back(o + l);
    return all;
}

} // namespace

TEST(BlockPaste, OneCharacterBlocksAreThoseWithWidthAndHeightUpToTwo)
{
    // The limit is on the sum of width and height: 2 x 0 passes, 2 x 1 does not. -5 x 100 sums to
    // 95 and fails although one side is negative. For INT_MAX twice a 32-bit sum would overflow,
    // and wrapped to -2 it would pass, so the sum needs a wider type.
    const std::tuple<int, int, bool> cases[] = {
        {1, 1, true},
        {0, 2, true},
        {2, 0, true},
        {2, 1, false},
        {3, 2, false},
        {-5, 100, false},
        {INT_MAX, INT_MAX, false},
    };
    for (auto [w, h, one] : cases)
        EXPECT_EQ(pastesAsOneCharacter({w, h, {}, {}}), one) << w << "x" << h;
}

TEST(BlockPaste, CharacterPasteWritesTheEightBytesOrNothing)
{
    struct Case
    {
        quint16 selected;
        const char *data;
        int offset; // where the bytes land, -1 for a refused paste
        const char *error;
    };
    // Cell 300 is 44 in the second font, which begins at byte 1024. Cell 200 lies 128 above its
    // base character 72. With 15 digits the eighth pair is the single digit 0, which is accepted;
    // with 14 it is empty and the paste is refused. "G8" is the third pair, so the two good ones
    // before it must not have been written.
    const Case cases[] = {
        {300, "0018181818001800FFFF", 1024 + 44 * 8, nullptr}, // extra digits are ignored
        {200, "0018181818001800", 72 * 8, nullptr},            // inverse cell: its base bytes
        {5, "001818181800180", 5 * 8, nullptr},                // last pair from one digit: $0
        {5, "00181818180018", -1, "'$' is not a valid integer value"},
        {5, "0018G81818001800", -1, "'$G8' is not a valid integer value"},
        {5, "", -1, "'$' is not a valid integer value"},
    };
    for (const Case &c : cases) {
        FontBuffer fonts = filledFont(0xEE);
        // The code text "80" names another character than the selected ones; it must have no
        // influence on where the glyph goes.
        const glyphor::Status pasted = pasteCharacter(
            fonts, c.selected, {1, 1, QStringLiteral("80"), QString::fromLatin1(c.data)});
        EXPECT_EQ(pasted.ok(), c.offset >= 0) << c.data;
        if (c.offset < 0) {
            EXPECT_EQ(pasted.error().text, QLatin1String(c.error));
            EXPECT_TRUE(changedOffsets(fonts).empty()) << c.data;
            continue;
        }
        const quint8 expected[] = {0x00, 0x18, 0x18, 0x18, 0x18, 0x00, 0x18, 0x00};
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(fonts[size_t(c.offset + k)], expected[k]) << c.data << " byte " << k;
        for (int i = 0; i < int(fonts.size()); ++i) {
            if (i < c.offset || i >= c.offset + 8) {
                ASSERT_EQ(fonts[size_t(i)], 0xEE) << c.data << " offset " << i;
            }
        }
    }
}

TEST(BlockPaste, FontPasteWritesUnderTheTargetAndClipsToThePanel)
{
    struct Case
    {
        const char *name;
        int width, height;
        QPoint target;
        std::vector<quint16> written;
        std::vector<int> glyphOf; // block cell pasted into each written cell
    };
    // The panel is 32 columns by 16 rows and a cell is row * 32 + column, so column 5, row 2 is
    // 69. Block cells count row by row: in a 2 x 2 block at column 31 only the left column, cells
    // 0 and 2, fits. From -1, -1 only the lower right cell 3 lands, on panel cell 0.
    const Case cases[] = {
        // row 4 is an inverse row: it writes font 1's row-0 character of that column
        {"column at rows 2..4", 1, 3, {5, 2}, {69, 101, 133}, {0, 1, 2}},
        {"rows 8..11 are font 2", 1, 4, {0, 8}, {256, 288, 320, 352}, {0, 1, 2, 3}},
        {"row 12 is font 2 again", 1, 2, {0, 11}, {352, 384}, {0, 1}},
        {"2x2 at column 31", 2, 2, {31, 0}, {31, 63}, {0, 2}},
        {"2x2 at the last cell", 2, 2, {31, 15}, {511}, {0}},
        {"before the panel", 2, 2, {-1, -1}, {0}, {3}},
        {"wide block at column 30", 100, 1, {30, 0}, {30, 31}, {0, 1}},
        {"wholly outside", 2, 2, {40, 3}, {}, {}},
    };
    for (const Case &c : cases) {
        FontBuffer fonts = filledFont(0xEE);
        quint16 selected = 7;
        const glyphor::Result<std::vector<quint16>> r = pasteBlockToFont(
            fonts, {c.width, c.height, QString(), glyphs(c.width * c.height)}, c.target, selected);
        ASSERT_TRUE(r) << c.name << ": " << r.error().text.toStdString();
        EXPECT_EQ(r.value(), c.written) << c.name;
        // The selection moves to the last cell written; with nothing written it keeps its value.
        EXPECT_EQ(selected, c.written.empty() ? 7 : c.written.back()) << c.name;
        std::vector<int> expectedChanged;
        for (size_t n = 0; n < c.written.size(); ++n) {
            const int o = characterOffset(c.written[n]);
            for (int l = 0; l < 8; ++l) {
                EXPECT_EQ(fonts[size_t(o + l)], glyphByte(c.glyphOf[n])) << c.name;
                expectedChanged.push_back(o + l);
            }
        }
        // Written order is not offset order: cell 133 is an inverse cell and goes to offset 40,
        // below the 552 of cell 69 written before it.
        std::sort(expectedChanged.begin(), expectedChanged.end());
        EXPECT_EQ(changedOffsets(fonts), expectedChanged) << c.name;
    }
    // The first case by hand: rows 2 and 3 of font 1, then row 0 again.
    FontBuffer fonts = filledFont(0xEE);
    quint16 selected = 0;
    ASSERT_TRUE(pasteBlockToFont(fonts, {1, 3, QString(), glyphs(3)}, {5, 2}, selected));
    // Worked out without characterOffset, so an error in that function cannot hide on both sides
    // of the comparison: 69 * 8 = 552, 101 * 8 = 808, and 133 - 128 = 5 gives 40.
    EXPECT_EQ(changedOffsets(fonts), charBytes({40, 2 * 256 + 40, 3 * 256 + 40}));
    EXPECT_EQ(fonts[40], glyphByte(2));
}

TEST(BlockPaste, FontPasteOfABadOrTooShortBlockChangesNothing)
{
    struct Case
    {
        int width, height;
        QString data;
        const char *error;
    };
    QString badLast = glyphs(4);
    // Digit 5 of the last glyph is the second half of its third byte, so "44" becomes "4x". Three
    // whole glyphs and two bytes before it are valid, and still none may be written.
    badLast[16 * 3 + 5] = u'x';
    // The huge sizes guard the cell count against 32-bit overflow: 65536 squared would wrap to 0
    // and look empty, and INT_MAX squared would wrap to 1 and match the single glyph supplied.
    // They must end in the short-data error instead.
    const Case cases[] = {
        {2, 2, badLast, "'$4x' is not a valid integer value"},
        {2, 2, glyphs(3), "'$' is not a valid integer value"},
        {100000, 100000, glyphs(4), "'$' is not a valid integer value"},
        {65536, 65536, glyphs(1), "'$' is not a valid integer value"},
        {INT_MAX, INT_MAX, glyphs(1), "'$' is not a valid integer value"},
    };
    for (const Case &c : cases) {
        FontBuffer fonts = filledFont(0xEE);
        quint16 selected = 9;
        const glyphor::Result<std::vector<quint16>> r =
            pasteBlockToFont(fonts, {c.width, c.height, QString(), c.data}, {0, 0}, selected);
        EXPECT_FALSE(r) << c.width << "x" << c.height;
        EXPECT_EQ(r.error().text, QLatin1String(c.error));
        EXPECT_EQ(selected, 9);
        EXPECT_TRUE(changedOffsets(fonts).empty());
    }
}

TEST(BlockPaste, EmptyOrNegativeSizesWriteNothing)
{
    // A size of zero or less is a success that does nothing, not an error. Both sides have to be
    // looked at, not their product: two negatives multiply to a positive count.
    const std::pair<int, int> sizes[] = {
        {0, 0}, {0, 5}, {-3, 2}, {-100000, -100000}, {INT_MIN, INT_MIN}};
    for (auto [w, h] : sizes) {
        FontBuffer fonts = filledFont(0xEE);
        quint16 selected = 9;
        const glyphor::Result<std::vector<quint16>> r =
            pasteBlockToFont(fonts, {w, h, QString(), QString()}, {0, 0}, selected);
        ASSERT_TRUE(r) << w << "x" << h;
        EXPECT_TRUE(r->empty());
        EXPECT_EQ(selected, 9);
        EXPECT_TRUE(changedOffsets(fonts).empty());
        ViewBuffer viewCells{};
        EXPECT_TRUE(pasteBlockToView(viewCells, {w, h, QString(), QString()}, {0, 0}));
        EXPECT_EQ(viewCells, ViewBuffer{});
    }
}

TEST(BlockPaste, ViewPasteStoresCodesOnlyAndClipsToTheView)
{
    struct Case
    {
        const char *name;
        int width, height;
        QPoint target;
        const char *chars;
        std::vector<std::tuple<int, int, quint8>> cells; // column, row, code
    };
    // Each cell takes two hex digits, in either case. From column -2 a block three wide leaves its
    // third code on column 0. In the 50 x 30 block the second row starts at code 50, so that is
    // what column 38, row 25 gets.
    const Case cases[] = {
        {"2x2 inside",
         2,
         2,
         {3, 4},
         "0182FF7F",
         {{3, 4, 0x01}, {4, 4, 0x82}, {3, 5, 0xFF}, {4, 5, 0x7F}}},
        {"at the last cell", 2, 2, {39, 25}, "01020304", {{39, 25, 0x01}}},
        {"from the far side", 3, 1, {-2, 0}, "0a0b0c", {{0, 0, 0x0C}}},
        {"wide and tall",
         50,
         30,
         {38, 24},
         nullptr,
         {{38, 24, 0}, {39, 24, 1}, {38, 25, 50}, {39, 25, 51}}},
    };
    for (const Case &c : cases) {
        QString chars = c.chars ? QString::fromLatin1(c.chars) : QString();
        // Two digits per cell; the code wraps at 256, but the four cells that land have codes
        // below that.
        if (!c.chars)
            for (int k = 0; k < c.width * c.height; ++k)
                chars += hexByte(quint8(k));
        ViewBuffer viewCells;
        viewCells.fill(0xEE);
        // "no glyphs" is not hex, so success here proves that the view paste does not parse the
        // glyph text.
        const glyphor::Status pasted =
            pasteBlockToView(viewCells, {c.width, c.height, chars, QStringLiteral("no glyphs")}, c.target);
        ASSERT_TRUE(pasted) << c.name << ": " << pasted.error().text.toStdString();
        ViewBuffer expected;
        expected.fill(0xEE);
        for (auto [col, row, code] : c.cells)
            expected[size_t(viewCell(col, row))] = code;
        // Comparing whole buffers also catches codes that spilled into a neighbouring row.
        EXPECT_EQ(viewCells, expected) << c.name;
    }
}

TEST(BlockPaste, ViewPasteOfABadOrTooShortBlockChangesNothing)
{
    // The faulty code is the fourth in the first two cases, so the three good ones before it must
    // not be stored. The last case has two codes for a count too large for 32 bits.
    const std::tuple<int, int, const char *, const char *> cases[] = {
        {2, 2, "010203zz", "'$zz' is not a valid integer value"},
        {2, 2, "010203", "'$' is not a valid integer value"},
        {100000, 100000, "0102", "'$' is not a valid integer value"},
    };
    for (auto [w, h, chars, message] : cases) {
        ViewBuffer viewCells;
        viewCells.fill(0xEE);
        const glyphor::Status pasted =
            pasteBlockToView(viewCells, {w, h, QString::fromLatin1(chars), QString()}, {0, 0});
        EXPECT_FALSE(pasted);
        EXPECT_EQ(pasted.error().text, QLatin1String(message));
        ViewBuffer untouched;
        untouched.fill(0xEE);
        EXPECT_EQ(viewCells, untouched);
    }
}
