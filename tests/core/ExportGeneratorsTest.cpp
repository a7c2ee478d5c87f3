#include "ExportGenerators.h"

#include "CarriedFiles.h"
#include "support/TestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace glyphor;

namespace {

// Character 0 all zero, character 1 the exclamation mark, character 2 a few edge values;
// font 2 is all 0x0A so a wrong font shows at once.
FontBuffer sampleFont()
{
    FontBuffer fonts{};
    const quint8 one[] = {0x00, 0x18, 0x18, 0x18, 0x18, 0x00, 0x18, 0x00};
    const quint8 two[] = {0x0A, 0xFF, 0x01, 0x10, 0x9B, 0x64, 0x63, 0x80};
    for (int k = 0; k < 8; ++k) {
        fonts[size_t(8 + k)] = one[k];
        fonts[size_t(16 + k)] = two[k];
    }
    std::fill(fonts.begin() + 1024, fonts.end(), quint8(0x0A));
    return fonts;
}

QStringList lines(const QByteArray &text)
{
    return QString::fromLatin1(text).split(QStringLiteral("\r\n"));
}

} // namespace

TEST(ExportText, EachFormatStartsAsDocumented)
{
    struct Case
    {
        int type, dataType;
        const char *line1, *line2, *line3;
    };
    const Case cases[] = {
        {ExportFastBasic, 0, "data font() byte = 0,0,0,0,0,0,0,0,",
         "data byte = 0,24,24,24,24,0,24,0,", "data byte = 10,255,1,16,155,100,99,128,"},
        {ExportAssembler, 1, "\t.BYTE $00,$00,$00,$00,$00,$00,$00,$00",
         "\t.BYTE $00,$18,$18,$18,$18,$00,$18,$00", "\t.BYTE $0A,$FF,$01,$10,$9B,$64,$63,$80"},
        {ExportAssembler, 0, "\t.BYTE 0,0,0,0,0,0,0,0", "\t.BYTE 0,24,24,24,24,0,24,0",
         "\t.BYTE 10,255,1,16,155,100,99,128"},
        {ExportAtariBasic, 0, "10000 REM *** DATA FONT ***", "10010 DATA 0,0,0,0,0,0,0,0",
         "10020 DATA 0,24,24,24,24,0,24,0"},
        {ExportAction, 0, "PROC font()=[", "0 0 0 0 0 0 0 0", "0 24 24 24 24 0 24 0"},
        {ExportAction, 1, "PROC font()=[", "$00 $00 $00 $00 $00 $00 $00 $00",
         "$00 $18 $18 $18 $18 $00 $18 $00"},
        {ExportMadsDta, 1, "\tdta $00,$00,$00,$00,$00,$00,$00,$00",
         "\tdta $00,$18,$18,$18,$18,$00,$18,$00", "\tdta $0A,$FF,$01,$10,$9B,$64,$63,$80"},
        {ExportMadsDta, 7, "\tdta 0,0,0,0,0,0,0,0", "\tdta 0,24,24,24,24,0,24,0",
         "\tdta 10,255,1,16,155,100,99,128"},
    };
    const FontBuffer fonts = sampleFont();
    for (const Case &c : cases) {
        const QStringList l = lines(fontText(fonts, FontSlot::Font1, c.type, c.dataType));
        ASSERT_GE(l.size(), 3);
        EXPECT_EQ(l[0], QLatin1String(c.line1)) << c.type << "/" << c.dataType;
        EXPECT_EQ(l[1], QLatin1String(c.line2)) << c.type << "/" << c.dataType;
        EXPECT_EQ(l[2], QLatin1String(c.line3)) << c.type << "/" << c.dataType;
    }
}

TEST(ExportText, LineCountsAndEndings)
{
    struct Case
    {
        int type;
        int lineCount; // lines of text, a final line break not counted
        bool endsWithBreak;
        const char *lastLine;
    };
    const Case cases[] = {
        {ExportAssembler, 128, false, "\t.BYTE 10,10,10,10,10,10,10,10"},
        {ExportAction, 131, true, "MODULE"},
        {ExportAtariBasic, 129, true, "11280 DATA 10,10,10,10,10,10,10,10"},
        {ExportFastBasic, 128, false, "data byte = 10,10,10,10,10,10,10,10"},
        {ExportMadsDta, 128, false, "\tdta 10,10,10,10,10,10,10,10"},
    };
    const FontBuffer fonts = sampleFont();
    for (const Case &c : cases) {
        const QByteArray text = fontText(fonts, FontSlot::Font2, c.type, 0);
        EXPECT_EQ(text.count('\n'), text.count("\r\n")) << c.type;
        EXPECT_EQ(text.count('\r'), text.count("\r\n")) << c.type;
        EXPECT_EQ(text.endsWith("\r\n"), c.endsWithBreak) << c.type;
        QStringList l = lines(text);
        if (c.endsWithBreak)
            l.removeLast();
        EXPECT_EQ(l.size(), c.lineCount) << c.type;
        EXPECT_EQ(l.last(), QLatin1String(c.lastLine)) << c.type;
        if (c.type == ExportAction) {
            EXPECT_EQ(l[129], QStringLiteral("]"));
        }
        if (c.type == ExportAtariBasic) {
            for (int k = 1; k <= 128; ++k)
                ASSERT_TRUE(l[k].startsWith(QString::number(10000 + 10 * k) + " DATA ")) << k;
        }
        if (c.type == ExportFastBasic) {
            for (int k = 0; k < 128; ++k)
                ASSERT_EQ(l[k].endsWith(u','), k < 127) << k;
        }
    }
}

// A program ENTERs both fonts' data when they start at different lines.
TEST(ExportText, AtariBasicLinesStartWhereAsked)
{
    const FontBuffer fonts = sampleFont();
    for (int first : {0, 10000, 20000, 31000}) {
        const QByteArray text = first == 10000
                                    ? fontText(fonts, FontSlot::Font1, ExportAtariBasic, 0)
                                    : fontText(fonts, FontSlot::Font1, ExportAtariBasic, 0, first);
        QStringList l = lines(text);
        ASSERT_EQ(l.takeLast(), QString()) << first;
        ASSERT_EQ(l.size(), 129) << first;
        EXPECT_EQ(l[0], QString::number(first) + " REM *** DATA FONT ***");
        EXPECT_EQ(l[2], QString::number(first + 20) + " DATA 0,24,24,24,24,0,24,0");
        for (int k = 1; k <= 128; ++k)
            ASSERT_TRUE(l[k].startsWith(QString::number(first + 10 * k) + " DATA ")) << k;
    }
    EXPECT_EQ(fontText(fonts, FontSlot::Font1, ExportAssembler, 0, 20000),
              fontText(fonts, FontSlot::Font1, ExportAssembler, 0));
}

TEST(ExportText, HexadecimalIsAlwaysDollarAndTwoUpperCaseDigits)
{
    FontBuffer fonts;
    for (size_t i = 0; i < fonts.size(); ++i)
        fonts[i] = quint8(i);
    const QString text = QString::fromLatin1(fontText(fonts, FontSlot::Font1, ExportMadsDta, 1));
    const QRegularExpression value(QStringLiteral("[ ,](\\$[^,\\r]*)"));
    int count = 0;
    for (const auto &m : value.globalMatch(text)) {
        ASSERT_TRUE(
            QRegularExpression(QStringLiteral("^\\$[0-9A-F]{2}$")).match(m.captured(1)).hasMatch())
            << m.captured(1).toStdString();
        ++count;
    }
    EXPECT_EQ(count, 1024);
    EXPECT_TRUE(text.contains(QStringLiteral(",$0A,")));
    EXPECT_TRUE(text.contains(QStringLiteral("$F8,$F9,$FA")));
}

TEST(ExportText, PreviewEndsEveryLineWithABreak)
{
    const FontBuffer fonts = sampleFont();
    for (int type = ExportAssembler; type <= ExportMadsDta; ++type) {
        const QByteArray text = fontText(fonts, FontSlot::Font1, type, 1);
        const QString preview = fontTextPreview(fonts, FontSlot::Font1, type, 1);
        EXPECT_TRUE(preview.endsWith(QStringLiteral("\r\n"))) << type;
        EXPECT_EQ(preview, QString::fromLatin1(text.endsWith("\r\n") ? text : text + "\r\n"))
            << type;
    }
}

TEST(ExportText, UnknownTypesGiveNothing)
{
    const FontBuffer fonts = sampleFont();
    QTemporaryDir dir;
    for (int type : {int(ExportImageBmp), int(ExportBasicListingFile), -1, 99}) {
        EXPECT_TRUE(fontText(fonts, FontSlot::Font1, type, 0).isEmpty()) << type;
        EXPECT_TRUE(fontTextPreview(fonts, FontSlot::Font1, type, 0).isEmpty()) << type;
        const QString path = dir.filePath(QStringLiteral("x.txt"));
        const glyphor::Status written = exportFontText(fonts, FontSlot::Font1, path, type, 0);
        EXPECT_FALSE(written) << type;
        EXPECT_TRUE(written.error().text.contains(path)) << written.error().text.toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(ExportFiles, WriteTheGeneratedBytesOrNameTheFileAndReason)
{
    const FontBuffer fonts = sampleFont();
    QTemporaryDir dir;
    const QString txt = dir.filePath(QStringLiteral("font.txt"));
    const QString lst = dir.filePath(QStringLiteral("font.lst"));
    const QString bmp = dir.filePath(QStringLiteral("font.bmp"));
    QImage panel(512, 256, QImage::Format_RGB32);
    panel.fill(qRgb(1, 2, 3));
    writeTestFile(txt, "old contents that are longer than nothing");
    glyphor::Status written = exportFontText(fonts, FontSlot::Font2, txt, ExportAction, 1);
    ASSERT_TRUE(written) << written.error().text.toStdString();
    EXPECT_EQ(readTestFile(txt), fontText(fonts, FontSlot::Font2, ExportAction, 1));
    written = exportBasicListing(fonts, FontSlot::Font1, lst);
    ASSERT_TRUE(written) << written.error().text.toStdString();
    EXPECT_EQ(readTestFile(lst), basicListing(fonts, FontSlot::Font1));
    written = exportFontBitmap(FontSlot::Font2, bmp, panel);
    ASSERT_TRUE(written) << written.error().text.toStdString();
    EXPECT_EQ(readTestFile(bmp), fontBitmap(panel, FontSlot::Font2));

    const QString missing = dir.filePath(QStringLiteral("no/such/folder/font.txt"));
    written = exportFontText(fonts, FontSlot::Font1, missing, ExportAssembler, 0);
    EXPECT_FALSE(written);
    EXPECT_TRUE(written.error().text.contains(missing)) << written.error().text.toStdString();
    EXPECT_FALSE(exportBasicListing(fonts, FontSlot::Font1, missing));
    EXPECT_FALSE(exportFontBitmap(FontSlot::Font1, missing, panel));
}

TEST(ExportBitmap, HeaderAndHalfSizePixelsOfEitherFont)
{
    // Each panel pixel's colour names its position.
    QImage panel(512, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x)
            panel.setPixel(x, y, qRgb(x / 2, y, x % 2 ? 0x80 : 0x40));
    auto le32 = [](const QByteArray &b, int at) {
        return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 |
               quint32(uchar(b[at + 2])) << 16 | quint32(uchar(b[at + 3])) << 24;
    };
    auto le16 = [](const QByteArray &b, int at) {
        return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8;
    };
    for (const FontSlot font : EachFont) {
        const QByteArray b = fontBitmap(panel, font);
        ASSERT_EQ(b.size(), 54 + 256 * 64 * 3);
        EXPECT_EQ(b.left(2), "BM");
        EXPECT_EQ(le32(b, 2), quint32(b.size()));
        EXPECT_EQ(le32(b, 10), 54u); // pixel data offset
        EXPECT_EQ(le32(b, 14), 40u); // info header size
        EXPECT_EQ(le32(b, 18), 256u);
        EXPECT_EQ(le32(b, 22), 64u); // positive: bottom-up
        EXPECT_EQ(le16(b, 26), 1u);
        EXPECT_EQ(le16(b, 28), 24u);
        EXPECT_EQ(le32(b, 30), 0u); // uncompressed
        const int top = font == FontSlot::Font2 ? 128 : 0;
        // Raw bytes: the first stored row is the picture's bottom row, pixels in B, G, R.
        auto raw = [&](int x, int y) {
            const int at = 54 + (63 - y) * 768 + 3 * x;
            return qRgb(uchar(b[at + 2]), uchar(b[at + 1]), uchar(b[at]));
        };
        const QPoint points[] = {{0, 0}, {255, 0}, {0, 63}, {255, 63}, {17, 40}};
        for (QPoint p : points)
            EXPECT_EQ(raw(p.x(), p.y()), panel.pixel(2 * p.x(), top + 2 * p.y()))
                << fontNumber(font) << " " << p.x() << "," << p.y();
        const QImage read = QImage::fromData(b, "BMP");
        ASSERT_EQ(read.size(), QSize(256, 64));
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 256; ++x)
                ASSERT_EQ(read.pixel(x, y), panel.pixel(2 * x, top + 2 * y)) << x << "," << y;
    }
}

namespace {

// The listing's lines as BASIC keeps them, each without its end of line.
QList<QByteArray> listingLines(const QByteArray &listing)
{
    QList<QByteArray> l = listing.split(char(0x9B));
    EXPECT_EQ(l.takeLast(), QByteArray()) << "the listing does not end with an end of line";
    return l;
}

// What the listing's routine reads: the text of the REM lines after "n REM *", a flag byte
// and six font bytes at a time, the flagged ones 0x9A for 0x9B.
QByteArray decodedFont(const QByteArray &listing)
{
    QByteArray coded;
    const QList<QByteArray> l = listingLines(listing);
    for (int n = 0; n < l.size(); ++n) {
        const QByteArray head = QByteArray::number(n) + " REM *";
        if (l[n].startsWith(head))
            coded += l[n].mid(head.size());
    }
    QByteArray font;
    quint8 flags = 0;
    for (int i = 0; i < coded.size(); ++i) {
        const quint8 b = quint8(coded[i]);
        if (i % 7 == 0) {
            EXPECT_EQ(b & 0xC0, 0x40) << "flag byte " << i;
            flags = b;
            continue;
        }
        const bool flagged = flags >> (i % 7 - 1) & 1;
        EXPECT_TRUE(!flagged || b == 0x9A) << "stream byte " << i;
        font += char(flagged ? 0x9B : b);
    }
    return font;
}

} // namespace

// Whatever the font, the listing keeps its lines, holds the font in its REM lines and
// nothing else changes.
TEST(ExportListing, HoldsAnyFontInItsRemLinesAndNowhereElse)
{
    const QByteArray tmpl = readCarriedFile(CarriedFile::BasicListingTemplate);
    const QList<QByteArray> templateLines = listingLines(tmpl);
    FontBuffer everyValue, endsOfLine, spaces;
    for (size_t i = 0; i < everyValue.size(); ++i) {
        const size_t at = i % FontBytes;
        everyValue[i] = quint8(i * 13 + 1);
        endsOfLine[i] = 0x9B;
        spaces[i] = at % 104 == 0 || (at >= 312 && at < 520) ? 0x20 : quint8(i);
    }
    for (int at : {0, 5, 6, 103, 1023, 1024, 2047})
        everyValue[size_t(at)] = 0x9B;
    const struct
    {
        const char *name;
        FontBuffer fonts;
    } cases[] = {{"every value", everyValue},
                 {"all 0x9B", endsOfLine},
                 {"spaces", spaces},
                 {"sample", sampleFont()}};
    for (const auto &c : cases) {
        for (const FontSlot font : EachFont) {
            SCOPED_TRACE(std::string(c.name) + " font " + std::to_string(fontNumber(font)));
            const QByteArray listing = basicListing(c.fonts, font);
            ASSERT_EQ(listing.size(), BasicListingBytes);
            EXPECT_EQ(
                decodedFont(listing),
                QByteArray(reinterpret_cast<const char *>(c.fonts.data()) + fontFirstByte(font),
                           FontBytes));
            const QList<QByteArray> l = listingLines(listing);
            ASSERT_EQ(l.size(), templateLines.size());
            for (int n = 0; n < l.size(); ++n) {
                ASSERT_EQ(l[n].size(), templateLines[n].size()) << "line " << n;
                const qsizetype fixed =
                    l[n].contains(" REM *") ? l[n].indexOf('*') + 1 : l[n].size();
                EXPECT_EQ(l[n].left(fixed), templateLines[n].left(fixed)) << "line " << n;
            }
        }
    }
}
