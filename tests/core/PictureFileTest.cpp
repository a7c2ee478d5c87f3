#include "PictureFile.h"

#include "support/JpegScans.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace glyphor;

namespace {

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void putLE32(QByteArray &b, int at, qint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(quint32(v) >> (8 * i));
}

// A 4 x 2 run-length BMP of two colours whose data are `runs`.
QByteArray runLengthBmp(const QByteArray &runs)
{
    QByteArray b(14 + 40 + 8, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putLE32(b, 10, 14 + 40 + 8);
    putLE32(b, 14, 40);
    putLE32(b, 18, 4);
    putLE32(b, 22, 2);
    b[26] = 1;
    b[28] = 8;
    putLE32(b, 30, 1); // RLE8
    putLE32(b, 34, qint32(runs.size()));
    putLE32(b, 46, 2);
    b[54 + 4] = b[54 + 5] = b[54 + 6] = char(0xFF); // colour 1 white
    b += runs;
    putLE32(b, 2, qint32(b.size()));
    return b;
}

// A 1 x 1 GIF of one black pixel.
const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                     "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                     35);

// A 64 x 32 BMP of 8 bits whose colour table has `entries`, the last one white, and the rows
// right after it, all of that colour: more bytes than any colour table. The old OS/2
// header (of 12 bytes) always means 256 colours, the Windows one (of 40) those it says.
QByteArray eightBitBmp(int infoSize, int coloursUsed, int entries)
{
    const bool os2 = infoSize == 12;
    const int entry = os2 ? 3 : 4;
    QByteArray b(14 + infoSize, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putLE32(b, 10, 14 + infoSize + entry * entries);
    putLE32(b, 14, infoSize);
    b[18] = 64;
    b[os2 ? 20 : 22] = 32;
    b[os2 ? 22 : 26] = 1;
    b[os2 ? 24 : 28] = 8;
    if (!os2)
        putLE32(b, 46, coloursUsed);
    b += QByteArray(entry * (entries - 1), '\0') + QByteArray(3, '\xff') +
         QByteArray(entry - 3, '\0');
    b += QByteArray(64 * 32, char(entries - 1));
    putLE32(b, 2, qint32(b.size()));
    return b;
}

// A 64 x 32 BMP of 16 or 32 bits a pixel in bit fields, with the masks after its header or,
// where `masks` is false, its rows in their place. Every pixel is pure red.
QByteArray bitFieldsBmp(int bits, bool masks)
{
    QByteArray b(14 + 40, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putLE32(b, 10, 14 + 40 + (masks ? 12 : 0));
    putLE32(b, 14, 40);
    b[18] = 64;
    b[22] = 32;
    b[26] = 1;
    b[28] = char(bits);
    b[30] = 3;
    if (masks) {
        QByteArray fields(12, '\0');
        putLE32(fields, 0, bits == 16 ? 0xF800 : 0xFF0000);
        putLE32(fields, 4, bits == 16 ? 0x07E0 : 0x00FF00);
        putLE32(fields, 8, bits == 16 ? 0x001F : 0x0000FF);
        b += fields;
    }
    const QByteArray red =
        bits == 16 ? QByteArray("\x00\xf8", 2) : QByteArray("\x00\x00\xff\x00", 4);
    b += red.repeated(64 * 32);
    putLE32(b, 2, qint32(b.size()));
    return b;
}

// A 4 x 1 GIF of black and white whose LZW data are `codes`, each a value and its size in
// bits, in one sub-block. Codes 4 and 5 clear the table and end the data.
QByteArray gifOfCodes(std::initializer_list<std::pair<int, int>> codes)
{
    QByteArray data;
    int bit = 0;
    for (const auto &[code, size] : codes)
        for (int i = 0; i < size; ++i, ++bit) {
            if (bit % 8 == 0)
                data += '\0';
            data[bit / 8] = char(data[bit / 8] | ((code >> i) & 1) << (bit % 8));
        }
    return QByteArray("GIF89a\x04\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                      "\x2c\x00\x00\x00\x00\x04\x00\x01\x00\x00\x02",
                      30) +
           char(data.size()) + data + QByteArray("\x00\x3b", 2);
}

} // namespace

TEST(PictureFile, ReadsWholePicturesAndRefusesCutOrForeignOnes)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 8, 77));
    const QByteArray png = encoded(picture, "PNG");
    const QByteArray bmp = encoded(picture, "BMP");
    QByteArray topDown = bmp;
    putLE32(topDown, 22, -30);
    QByteArray huge = bmp;
    putLE32(huge, 18, 100000);
    putLE32(huge, 22, 100000);
    QByteArray longChunk = png;
    putLE32(longChunk, 8, 0x7FFFFFFF); // the header chunk's length, read big-endian
    const QByteArray jpeg = encoded(picture, "JPEG");
    const QByteArray progressive = progressiveJpeg(picture);
    QImage bomb(5000, 5000, QImage::Format_Mono);
    bomb.fill(0);
    QImage deep(4000, 4000, QImage::Format_RGBX64);
    deep.fill(Qt::black);
    QImage seeThrough(picture.convertToFormat(QImage::Format_ARGB32));
    seeThrough.setPixel(7, 3, qRgba(0, 0, 0, 0));
    seeThrough.setPixel(9, 20, qRgba(0, 0, 0, 0));

    QTemporaryDir dir;
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *refusal; // empty: read
    } cases[] = {
        {"whole.png", png, ""},
        {"whole.bmp", bmp, ""},
        {"topdown.bmp", topDown, ""},
        {"header.bmp", bmp.left(10), "ends early"},
        {"rows.bmp", bmp.left(bmp.size() - 4), "where 3654 are needed"},
        {"huge.bmp", huge, "ends early"},
        {"noend.png", png.left(png.size() - 12), "at least"},
        {"longchunk.png", longChunk, "ends early"},
        {"text.png", "just words", "not a PNG, BMP, JPEG or GIF picture"},
        {"whole.jpg", jpeg, ""},
        {"cut.jpg", jpeg.left(jpeg.size() * 2 / 3), "ends early, before its end mark"},
        {"noend.jpg", jpeg.left(jpeg.size() - 2), "ends early"},
        {"whole.gif", gif, ""},
        {"noend.gif", gif.left(gif.size() - 1), "ends early, before its end mark"},
        {"cut.gif", gif.left(gif.size() - 4), "ends early"},
        {"rle.bmp", runLengthBmp(QByteArray("\x04\x01\x00\x00\x04\x00\x00\x01", 8)), ""},
        {"rlenoend.bmp", runLengthBmp(QByteArray("\x04\x01\x00\x00\x04\x00", 6)),
         "do not describe every pixel: the data end before the end-of-picture mark, in row 2"},
        {"rleearly.bmp", runLengthBmp(QByteArray("\x04\x01\x00\x01", 4)),
         "do not describe every pixel: the end-of-picture mark comes after row 1 of 2"},
        {"rleshort.bmp", runLengthBmp(QByteArray("\x03\x01\x00\x00\x04\x00\x00\x01", 8)),
         "do not describe every pixel: row 1 of 2 (from the bottom) ends after 3 of its 4"},
        {"rleskip.bmp",
         runLengthBmp(QByteArray("\x02\x01\x00\x02\x02\x00\x04\x00\x00\x01", 10)),
         "do not describe every pixel: the data skip pixels in row 1"},
        {"bomb.png", encoded(bomb, "PNG"), "the picture is 5000 x 5000 pixels, too large"},
        {"deep.png", encoded(deep, "PNG"), "the picture is 4000 x 4000 pixels, too large"},
        {"transparent.png", encoded(seeThrough, "PNG"),
         "the picture has transparent pixels, the first at (7, 3)"},
        {"os2.bmp", eightBitBmp(12, 0, 256), ""},
        {"os2table.bmp", eightBitBmp(12, 0, 2), "where 2842 are needed"},
        {"used.bmp", eightBitBmp(40, 2, 2), ""},
        {"usedtable.bmp", eightBitBmp(40, 256, 2), "where 3126 are needed"},
        {"alltable.bmp", eightBitBmp(40, 0, 2), "where 3126 are needed"},
        {"fields16.bmp", bitFieldsBmp(16, true), ""},
        {"fields32.bmp", bitFieldsBmp(32, true), ""},
        {"nomasks16.bmp", bitFieldsBmp(16, false), "where 4162 are needed"},
        {"nomasks32.bmp", bitFieldsBmp(32, false), "where 8258 are needed"},
        {"progressive.jpg", progressive, ""},
        {"scans.jpg", withEmptyScans(progressive, 64),
         "the picture has more than 64 scans, more than a real picture is made of"},
        {"whole4.gif", gifOfCodes({{4, 3}, {0, 3}, {6, 3}, {0, 3}, {5, 4}}), ""},
        {"lzwend.gif", gifOfCodes({{4, 3}, {0, 3}, {5, 3}}),
         "the picture data do not describe every pixel, they end after 1 of its 4 pixels"},
        {"lzwcut.gif", gifOfCodes({{4, 3}, {0, 3}}),
         "the picture data do not describe every pixel, they end after 1 of its 4 pixels"},
        {"lzwbad.gif", gifOfCodes({{4, 3}, {0, 3}, {7, 3}, {5, 3}}),
         "the picture data do not describe every pixel, they end after 1 of its 4 pixels"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = dir.filePath(QLatin1String(c.name));
        writeTestFile(name, c.bytes);
        const glyphor::Result<QImage> r = glyphor::readPicture(name);
        if (*c.refusal) {
            ASSERT_FALSE(r.ok());
            EXPECT_TRUE(r.error().named().contains(name)) << r.error().named().toStdString();
            EXPECT_TRUE(r.error().named().contains(QLatin1String(c.refusal)))
                << r.error().named().toStdString();
        } else {
            ASSERT_TRUE(r.ok()) << r.error().named().toStdString();
            const QImage read = r.value().convertToFormat(QImage::Format_RGB32);
            const std::string name = c.name;
            if (name == "rle.bmp") {
                EXPECT_EQ(read.pixel(0, 1), qRgb(255, 255, 255));
            } else if (name == "whole.gif") {
                EXPECT_EQ(read.size(), QSize(1, 1));
            } else if (name == "os2.bmp" || name == "used.bmp") {
                EXPECT_EQ(read.size(), QSize(64, 32));
                EXPECT_EQ(read.pixel(63, 31), qRgb(255, 255, 255));
            } else if (name == "fields16.bmp" || name == "fields32.bmp") {
                EXPECT_EQ(read.size(), QSize(64, 32));
                // Sixteen bits give red five of them.
                EXPECT_EQ(read.pixel(63, 31),
                          name == "fields16.bmp" ? qRgb(248, 0, 0) : qRgb(255, 0, 0));
            } else if (name == "whole4.gif") {
                EXPECT_EQ(read.size(), QSize(4, 1));
                for (int x = 0; x < 4; ++x)
                    EXPECT_EQ(read.pixel(x, 0), qRgb(0, 0, 0)) << x;
            } else if (name != "whole.jpg" && name != "progressive.jpg") {
                EXPECT_EQ(read, name == "topdown.bmp" ? picture.mirrored() : picture);
            }
        }
    }

    const QString large = dir.filePath(QStringLiteral("large.png"));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
    ASSERT_TRUE(file.resize(glyphor::PictureFileSizeLimit + 1));
    file.close();
    const glyphor::Result<QImage> r = glyphor::readPicture(large);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error().named().contains(QStringLiteral("more than a picture")));
}

// Up to 256 colours the PNG is 8-bit indexed, beyond that it keeps every colour as it is;
// either way it decodes to the very pixels it was made from.
TEST(PictureFile, PngIsIndexedUpTo256ColoursAndKeepsEveryPixel)
{
    const struct
    {
        int colours;
        bool indexed;
    } cases[] = {{1, true}, {5, true}, {256, true}, {257, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.colours);
        // Runs of three pixels, each colour coming back on later rows.
        QImage picture(40, 30, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const int n = ((y * picture.width() + x) / 3) % c.colours;
                picture.setPixel(x, y, qRgb(n % 7 * 36, n / 7 * 7, 255 - n % 3));
            }
        const QByteArray png = pngBytes(picture);
        ASSERT_GT(png.size(), 26);
        // IHDR: bit depth, then colour type 3 (palette) or 2 (RGB).
        EXPECT_EQ(int(png[24]), 8);
        EXPECT_EQ(int(png[25]), c.indexed ? 3 : 2);
        EXPECT_EQ(indexedPicture(picture).isNull(), !c.indexed);
        EXPECT_EQ(QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32), picture);
    }
}
