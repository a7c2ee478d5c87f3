#include "ClipboardBlock.h"

#include "HexText.h"
#include "support/Fonts.h"

#include <gtest/gtest.h>

#include <climits>

using namespace glyphor;

namespace {

// Every byte differs from its neighbours, so a glyph read from the wrong offset shows.
QString glyphAt(const FontBuffer &fonts, int offset)
{
    return hexBytes(fonts.data() + offset, 8);
}

QString glyphsAt(const FontBuffer &fonts, std::initializer_list<int> offsets)
{
    QString s;
    for (int o : offsets)
        s += glyphAt(fonts, o);
    return s;
}

} // namespace

TEST(ClipboardBlock, WritesCompactStringMembersInOrder)
{
    const ClipboardBlock zero{1, 1, QStringLiteral("00"), QStringLiteral("0000000000000000")};
    EXPECT_EQ(
        writeClipboardBlock(zero),
        QStringLiteral(R"({"width":"1","height":"1","chars":"00","data":"0000000000000000"})"));
    const ClipboardBlock odd{12, 3, QStringLiteral(R"(a"b\)"), QString()};
    EXPECT_EQ(writeClipboardBlock(odd),
              QStringLiteral(R"({"width":"12","height":"3","chars":"a\"b\\","data":""})"));
}

TEST(ClipboardBlock, ReaderAcceptsWhatTheWriterWritesAndNumbers)
{
    struct Case
    {
        const char *text;
        ClipboardBlock expected;
    };
    const Case cases[] = {
        {R"({"width":"3","height":"2","chars":"414243555657","data":"ab"})",
         {3, 2, QStringLiteral("414243555657"), QStringLiteral("ab")}},
        {R"({"width":3,"height":2,"chars":"","data":""})", {3, 2, {}, {}}},
        {R"({"data":"FF","chars":"01","height":"1","width":1,"extra":[]})",
         {1, 1, QStringLiteral("01"), QStringLiteral("FF")}},
        {R"( {"width":"4","height":"0","chars":"","data":""} )", {4, 0, {}, {}}},
        {R"({"width":"2147483647","height":1e3,"chars":"","data":""})", {INT_MAX, 1000, {}, {}}},
    };
    for (const Case &c : cases) {
        const glyphor::Result<ClipboardBlock> block = readClipboardBlock(QString::fromUtf8(c.text));
        ASSERT_TRUE(block) << c.text;
        EXPECT_EQ(block.value(), c.expected) << c.text;
    }
    const ClipboardBlock written{5, 1, QStringLiteral("2122001019"), QString(80, u'A')};
    const glyphor::Result<ClipboardBlock> back = readClipboardBlock(writeClipboardBlock(written));
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value(), written);
}

TEST(ClipboardBlock, ReaderRefusesAnythingElseAndKeepsTheBlock)
{
    const char *const texts[] = {
        "hello",
        "",
        R"([1,2])",
        R"({"width":"1","height":"1","chars":"00")", // cut short
        R"({"height":"1","chars":"00","data":"00"})",
        R"({"width":"1","chars":"00","data":"00"})",
        R"({"width":"1","height":"1","data":"00"})",
        R"({"width":"1","height":"1","chars":"00"})",
        R"({"width":"abc","height":"1","chars":"00","data":"00"})",
        R"({"width":"1.5","height":"1","chars":"00","data":"00"})",
        R"({"width":" 1","height":"1","chars":"00","data":"00"})",
        R"({"width":"$1F","height":"1","chars":"00","data":"00"})",
        R"({"width":"","height":"1","chars":"00","data":"00"})",
        R"({"width":"2147483648","height":"1","chars":"00","data":"00"})",
        R"({"width":1.5,"height":"1","chars":"00","data":"00"})",
        R"({"width":1e10,"height":"1","chars":"00","data":"00"})",
        R"({"width":true,"height":"1","chars":"00","data":"00"})",
        R"({"width":"1","height":"1","chars":0,"data":"00"})",
        R"({"width":"1","height":"1","chars":"00","data":null})",
        R"({"width":"-1","height":"1","chars":"00","data":"00"})",
        R"({"width":"1","height":-1,"chars":"00","data":"00"})",
        R"({"width":"-2147483648","height":"-2147483648","chars":"00","data":"00"})",
    };
    for (const char *text : texts) {
        const glyphor::Result<ClipboardBlock> block = readClipboardBlock(QString::fromUtf8(text));
        EXPECT_FALSE(block) << text;
        EXPECT_EQ(block.error().text, QStringLiteral("Clipboard data parsing error")) << text;
    }
}

TEST(ClipboardBlock, ReaderRefusesHugeTextsUnparsed)
{
    QString text = QStringLiteral(R"({"width":"1","height":"1","chars":"00","data":")");
    text += QString(ClipboardTextLimit, u'0');
    text += QStringLiteral(R"("})");
    const glyphor::Result<ClipboardBlock> block = readClipboardBlock(text);
    EXPECT_FALSE(block);
    EXPECT_EQ(block.error().text, QStringLiteral("Clipboard data parsing error"));
}

TEST(ClipboardBlock, AtariConvertCharMovesOnlySpaceDigitsSignsAndCapitals)
{
    const std::pair<int, int> cases[] = {
        {32, 0},  {48, 16}, {57, 25},   {58, 26},   {64, 32},   {65, 33}, {90, 58},
        {33, 33}, {44, 44}, {46, 46},   {47, 47},   {91, 91},   {97, 97}, {122, 122},
        {0, 0},   {31, 31}, {160, 160}, {208, 208}, {255, 255},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(screenCodeOf(quint8(in)), out) << in;
}

TEST(ClipboardBlock, PanelCopyTakesCodesAndStoredGlyphs)
{
    const FontBuffer fonts = patternFont();
    struct Case
    {
        InclusiveRect range;
        int width, height;
        const char *chars;
        QString data;
    };
    const Case cases[] = {
        // index 300: font 2's character 44
        {{12, 9, 12, 9}, 1, 1, "2C", glyphAt(fonts, 1024 + 44 * 8)},
        // index 200: the inverse cell of font 1's character 72, glyph not inverted
        {{8, 6, 8, 6}, 1, 1, "C8", glyphAt(fonts, 72 * 8)},
        // row 3 is font 1's normal row, row 4 its first inverse row
        {{5, 3, 7, 4},
         3,
         2,
         "656667858687",
         glyphsAt(fonts, {3 * 256 + 40, 3 * 256 + 48, 3 * 256 + 56, 40, 48, 56})},
        // released in the view: only the part inside the panel is copied
        {{30, 14, 39, 25},
         2,
         2,
         "DEDFFEFF",
         glyphsAt(fonts, {1024 + 512 + 240, 1024 + 512 + 248, 1024 + 768 + 240, 1024 + 768 + 248})},
        {{32, 0, 35, 2}, 0, 0, "", QString()},
    };
    for (const Case &c : cases) {
        const ClipboardBlock b = clipboardBlockFromPanel(fonts, c.range);
        EXPECT_EQ(b.width, c.width) << c.chars;
        EXPECT_EQ(b.height, c.height) << c.chars;
        EXPECT_EQ(b.chars, QLatin1String(c.chars));
        EXPECT_EQ(b.data, c.data) << c.chars;
    }
}

TEST(ClipboardBlock, ViewCopyTakesStoredCodesAndGlyphsOfEachRowsFont)
{
    const FontBuffer fonts = patternFont();
    ViewBuffer viewCells{};
    LineFonts lines;
    lines.fill(1);
    lines[1] = 2;
    viewCells[size_t(viewCell(38, 0))] = 0x05;
    viewCells[size_t(viewCell(39, 0))] = 0x85;
    viewCells[size_t(viewCell(38, 1))] = 0x05;
    viewCells[size_t(viewCell(39, 1))] = 0xFF;
    // The range reaches past the view's right and bottom edges.
    const ClipboardBlock b = clipboardBlockFromView(fonts, viewCells, lines, {38, 0, 45, 1});
    EXPECT_EQ(b.width, 2);
    EXPECT_EQ(b.height, 2);
    EXPECT_EQ(b.chars, QStringLiteral("058505FF"));
    EXPECT_EQ(b.data, glyphsAt(fonts, {5 * 8, 5 * 8, 1024 + 5 * 8, 1024 + 127 * 8}));

    const ClipboardBlock last = clipboardBlockFromView(fonts, viewCells, lines, {39, 25, 60, 40});
    EXPECT_EQ(last.width, 1);
    EXPECT_EQ(last.height, 1);
}

TEST(ClipboardBlock, TextBecomesOneRowOfScreenCodes)
{
    const FontBuffer fonts = patternFont();
    struct Case
    {
        QString text;
        bool inverse;
        const char *chars;
    };
    const Case cases[] = {
        {QStringLiteral("AB 09"), false, "2122001019"},
        {QStringLiteral("AB 09"), true, "A1A2809099"},
        {QStringLiteral(",.!a"), false, "2C2E2161"},
        {QString(QChar(0x0141)), false, "21"}, // only the low byte counts: 0x41 'A'
        {QString(QChar(0x00E9)), false, "E9"},
        {QString(QChar(0x00E9)), true, "E9"},
    };
    for (const Case &c : cases) {
        const ClipboardBlock b = clipboardBlockFromText(fonts, c.text, c.inverse);
        EXPECT_EQ(b.width, c.text.size());
        EXPECT_EQ(b.height, 1);
        EXPECT_EQ(b.chars, QLatin1String(c.chars));
    }
    // Glyphs come from the code before the inverse bit; 0xE9 reaches font 2's 0x69.
    EXPECT_EQ(clipboardBlockFromText(fonts, u"AB 09", true).data,
              glyphsAt(fonts, {0x21 * 8, 0x22 * 8, 0, 0x10 * 8, 0x19 * 8}));
    EXPECT_EQ(clipboardBlockFromText(fonts, QString(QChar(0x00E9)), true).data,
              glyphAt(fonts, 1024 + 0x69 * 8));

    const ClipboardBlock cut = clipboardBlockFromText(fonts, QString(40, u'A'), false);
    EXPECT_EQ(cut.width, 32);
    EXPECT_EQ(cut.chars.size(), 64);
    EXPECT_EQ(cut.data.size(), 32 * 16);
    EXPECT_EQ(clipboardBlockFromText(fonts, u"", false), ClipboardBlock{});
}

TEST(ClipboardBlock, OutOfModeMessageNamesTheSize)
{
    EXPECT_EQ(outOfModeMessage(3, 2),
              QStringLiteral(
                  "Unable to paste clipboard outside megacopy mode. Clipboard contains 3x2 data."));
}
