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
        {"text.png", "just words", "not a PNG or BMP picture"},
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
            EXPECT_EQ(read, std::string(c.name) == "topdown.bmp" ? picture.mirrored() : picture);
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
