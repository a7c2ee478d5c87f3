#include "PictureFile.h"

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
            } else if (name != "whole.jpg") {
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
