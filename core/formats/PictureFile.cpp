/*
 * Reads PNG, BMP, JPEG and GIF pictures and encodes pictures as PNG. readPicture fetches the bytes
 * and limits their number; readPictureBytes then tells the format by its first bytes, walks the
 * file's own structure to find one that was cut off, and only after that lets Qt decode it. The
 * size in pixels is checked before decoding and transparency after it. The helpers for each format
 * work on raw bytes and do their own bounds checks. For writing, pngBytes prefers the 256-colour
 * form that indexedPicture makes and falls back to the picture as given.
 */
#include "PictureFile.h"

#include "SafeFile.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QList>

namespace glyphor {

namespace {

// The caller makes sure that at + 4 bytes exist; the same holds for the two readers below with
// their own widths. Each byte is widened to unsigned first, so that a top byte of 0x80 or more
// isn't shifted into an int's sign bit.
quint32 le32(const QByteArray &b, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const QByteArray &b, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}

quint32 be32(const QByteArray &b, qsizetype at)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData()) + at;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

// The bytes a BMP file's headers promise: the pixel data's offset plus its rows.
qint64 bmpBytesNeeded(const QByteArray &b)
{
    constexpr qint64 fileHeader = 14;
    // The info header's size field ends at byte 18. Until that is there, the answer is the least
    // length needed to go on, which is more than the file has and so makes the caller refuse it.
    if (b.size() < fileHeader + 4)
        return fileHeader + 4;
    const qint64 infoSize = le32(b, 14);
    // Counts at least the 12 bytes of the smallest info header, which covers the fields read at 18
    // to 25 below even when the file gives a smaller size.
    const qint64 headers = fileHeader + qMax(infoSize, qint64(12));
    if (b.size() < headers)
        return headers;
    // A pixel offset that points into the headers is raised to their end.
    const qint64 offset = qMax(qint64(le32(b, 10)), headers);
    qint64 width = 0, height = 0, bits = 0, compression = 0, imageSize = 0;
    // The short header has 16-bit sizes, and its bit depth sits at byte 24.
    if (infoSize < 40) {
        width = le16(b, 18);
        height = le16(b, 20);
        bits = le16(b, 24);
    } else {
        // Signed, because a negative height marks rows stored from the top down; qAbs below takes
        // its amount.
        width = qint32(le32(b, 18));
        height = qint32(le32(b, 22));
        bits = le16(b, 28);
        compression = le32(b, 30);
        imageSize = le32(b, 34);
    }
    // Uncompressed rows, also with bit fields; the run-length kinds give their size.
    const bool plainRows = compression == 0 || compression == 3 || compression == 6;
    if (!plainRows)
        return offset + imageSize;
    // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // units, so 12 bytes.
    const qint64 stride = (qAbs(width) * bits + 31) / 32 * 4;
    return offset + qAbs(height) * stride;
}

// Where a run-length BMP's data first leave pixels undescribed, or an empty string when
// they describe every one: Qt leaves such pixels unwritten.
QString bmpRunLengthGap(const QByteArray &b)
{
    // Run-length data need the 40-byte info header, 54 bytes together with the file header. Files
    // without it, or with another compression, have nothing to check here.
    if (b.size() < 54 || le32(b, 14) < 40)
        return {};
    const quint32 compression = le32(b, 30);
    if (compression != 1 && compression != 2)
        return {};
    // Compression 2 packs two pixels into a byte, compression 1 has one per byte.
    const bool nibbles = compression == 2;
    const qint64 width = qAbs(qint32(le32(b, 18))), height = qAbs(qint32(le32(b, 22)));
    const auto *p = reinterpret_cast<const uchar *>(b.constData());
    // x counts the pixels described in the current row, y the finished rows, starting at the
    // bottom of the picture.
    qint64 at = le32(b, 10), x = 0, y = 0;
    const auto rowCut = [&] {
        return QStringLiteral("row %1 of %2 (from the bottom) ends after %3 of its %4 pixels")
            .arg(y + 1)
            .arg(height)
            .arg(x)
            .arg(width);
    };
    // Data come in pairs of bytes. A first byte above 0 is a run of that many pixels; after a 0
    // the second byte is a mark (0, 1 or 2) or the length of a literal stretch. Rows advance only
    // at a mark, so the last row needs one too before the loop can end without a message.
    while (y < height) {
        if (at + 2 > b.size())
            return QStringLiteral("the data end before the end-of-picture mark, in row %1 of %2")
                .arg(y + 1)
                .arg(height);
        const int count = p[at], code = p[at + 1];
        at += 2;
        if (count > 0) {
            x += count;
        } else if (code == 0 || code == 1) { // end of the row, end of the picture
            // Tested before x is reset, since the message quotes x and the row still open.
            if (x < width)
                return rowCut();
            x = 0;
            ++y;
            // y already counts the row just closed, so an end mark that closes the last row
            // passes.
            if (code == 1 && y < height)
                return QStringLiteral("the end-of-picture mark comes after row %1 of %2")
                    .arg(y)
                    .arg(height);
        } else if (code == 2) {
            // A skip moves the position without giving colours to the pixels it passes.
            return QStringLiteral("the data skip pixels in row %1 of %2").arg(y + 1).arg(height);
        } else {
            // Literal pixels are padded to an even number of bytes: 5 pixels take 5 bytes, stored
            // as 6, or with two per byte 3 bytes, stored as 4.
            const qint64 bytes = nibbles ? (code + 1) / 2 : code;
            at += (bytes + 1) / 2 * 2;
            x += code;
        }
    }
    return {};
}

// Whether a JPEG file's markers run up to its end-of-image mark.
bool jpegComplete(const QByteArray &b)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData());
    const qint64 size = b.size();
    // Past the two bytes of the start mark, which the caller has already matched.
    qint64 at = 2;
    while (at + 2 <= size) {
        if (p[at] != 0xFF)
            return false;
        const int marker = p[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9)
            return true;
        // These marks stand alone, with no length field after them.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (at + 4 > size)
            return false;
        // The length counts its own two bytes but not the marker's two.
        at += 2 + (p[at + 2] << 8 | p[at + 3]);
        // Only a scan header (0xDA) is followed by coded data without a length, which has to be
        // searched byte by byte for the next marker.
        if (marker != 0xDA)
            continue;
        // Coded data up to the next marker; FF 00 and the restart marks belong to them.
        while (at + 1 < size &&
               !(p[at] == 0xFF && p[at + 1] != 0 && (p[at + 1] < 0xD0 || p[at + 1] > 0xD7)))
            ++at;
    }
    return false;
}

// Whether a GIF file's blocks run up to its trailer.
bool gifComplete(const QByteArray &b)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData());
    const qint64 size = b.size();
    // The low three bits give the number of entries: 7 means 2 to the 8th = 256 colours of 3
    // bytes, 3 << 8 = 768. Without the top bit there is no table.
    const auto colourTable = [](int flags) { return flags & 0x80 ? 3 << ((flags & 7) + 1) : 0; };
    if (size < 13)
        return false;
    // 6 bytes of signature and 7 of screen description, whose flags are at byte 10.
    qint64 at = 13 + colourTable(p[10]);
    // Steps over blocks that each begin with their length, then over the zero that closes them. If
    // the data run out first, `at` ends up beyond `size` and the result is false.
    const auto skipSubBlocks = [&] {
        while (at < size && p[at] != 0)
            at += 1 + p[at];
        ++at;
        return at <= size;
    };
    while (at < size) {
        const int block = p[at];
        if (block == 0x3B)
            return true;
        if (block == 0x21) {
            // The introducer and the label; an extension's contents are sub-blocks like those of
            // an image.
            at += 2;
        } else if (block == 0x2C) {
            // The flags that tell whether a local colour table follows are the tenth byte of the
            // image descriptor.
            if (at + 10 > size)
                return false;
            at += 10 + colourTable(p[at + 9]) + 1; // with the code size
        } else {
            return false;
        }
        if (!skipSubBlocks())
            return false;
    }
    return false;
}

// The bytes up to the end of the chunk that the file ends in, or one end chunk more
// when the chunks stop at a boundary; 0 when the end chunk is there.
qint64 pngBytesNeeded(const QByteArray &b)
{
    constexpr qint64 chunkFrame = 12; // length, type and checksum
    // The first chunk follows the 8-byte signature.
    qint64 at = 8;
    while (true) {
        if (at + chunkFrame > b.size())
            return at + chunkFrame;
        // The length field counts the data alone. A header chunk with 13 data bytes at 8 ends at 8
        // + 12 + 13 = 33. Each round moves on by at least 12 bytes, so the loop ends.
        const qint64 end = at + chunkFrame + be32(b, at);
        if (end > b.size())
            return end;
        if (b.mid(at + 4, 4) == "IEND")
            return 0;
        at = end;
    }
}

} // namespace

Result<QImage> readPicture(const QString &fileName)
{
    const Result<FileHead> head = readFileHead(fileName, PictureFileSizeLimit + 1);
    if (!head)
        return head.error();
    QByteArray bytes = head->bytes;
    const qint64 size = head->size;
    const auto cannotRead = [&](const QString &reason) {
        return Message::naming(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, reason));
    };
    // Compares the file's full size, not the number of bytes fetched, so the message gives the
    // true figure.
    if (size > PictureFileSizeLimit)
        return cannotRead(QStringLiteral("the file holds %1 bytes, more than a picture of "
                                         "this program can take (%2)")
                              .arg(size)
                              .arg(PictureFileSizeLimit));
    return readPictureBytes(bytes, fileName);
}

Result<QImage> readPictureBytes(const QByteArray &bytes, const QString &fileName)
{
    const auto cannotRead = [&](const QString &reason) {
        return Message::naming(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, reason));
    };
    const bool png = bytes.startsWith("\x89PNG\r\n\x1a\n");
    const bool bmp = bytes.startsWith("BM");
    const bool jpeg = bytes.startsWith("\xff\xd8\xff");
    const bool gif = bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a");
    if (!png && !bmp && !jpeg && !gif)
        return Message::about(fileName, QStringLiteral("not a PNG, BMP, JPEG or GIF picture"));
    // JPEG and GIF don't state their length up front, so they get 0 here and are walked to their
    // end mark below.
    const qint64 needed = png ? pngBytesNeeded(bytes) : bmp ? bmpBytesNeeded(bytes) : 0;
    if (needed > bytes.size())
        return cannotRead(QStringLiteral("the file ends early, it holds %1 bytes where %2%3 "
                                         "are needed")
                              .arg(bytes.size())
                              .arg(png ? QStringLiteral("at least ") : QString())
                              .arg(needed));
    if ((jpeg && !jpegComplete(bytes)) || (gif && !gifComplete(bytes)))
        return cannotRead(QStringLiteral("the file ends early, before its end mark (%1 bytes)")
                              .arg(bytes.size()));
    if (bmp) {
        const QString gap = bmpRunLengthGap(bytes);
        if (!gap.isEmpty())
            return cannotRead(
                QStringLiteral("the run-length data do not describe every pixel: %1").arg(gap));
    }

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, png ? "png" : bmp ? "bmp" : jpeg ? "jpeg" : "gif");
    // Asked before decoding, so that a small file announcing huge dimensions is refused without
    // allocating its pixels.
    const QSize size = reader.size();
    if (size.width() > PictureWidthLimit || size.height() > PictureHeightLimit)
        return cannotRead(QStringLiteral("the picture is %1 x %2 pixels, too large for a screen "
                                         "or font picture (at most %3 x %4)")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(PictureWidthLimit)
                              .arg(PictureHeightLimit));
    QImage picture = reader.read();
    if (picture.isNull())
        return cannotRead(reader.errorString());
    // An alpha channel alone is accepted; a single pixel that isn't fully opaque makes the picture
    // fail.
    if (picture.hasAlphaChannel()) {
        const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x)
                if (qAlpha(line[x]) != 255)
                    return cannotRead(QStringLiteral("the picture has transparent pixels, the "
                                                     "first at (%1, %2)")
                                          .arg(x)
                                          .arg(y));
        }
    }
    return picture;
}

// Rebuilds the picture with a colour table in order of first appearance, row by row. Returns a
// null image at the 257th colour, as an index must fit in one byte.
QImage indexedPicture(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    QHash<QRgb, uchar> indexOf;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        // Runs of one colour are the rule; the last one found is tried first.
        QRgb last = 0;
        uchar lastIndex = 0;
        // Keeps the first pixel of a row from being compared with the placeholder in `last`.
        bool any = false;
        for (int x = 0; x < rgb.width(); ++x) {
            if (!any || in[x] != last) {
                auto found = indexOf.constFind(in[x]);
                if (found == indexOf.constEnd()) {
                    if (table.size() == 256)
                        return {};
                    // The table's size before the append is the new colour's index, so the insert
                    // has to come first for hash and table to agree.
                    found = indexOf.insert(in[x], uchar(table.size()));
                    table.append(in[x]);
                }
                last = in[x];
                lastIndex = *found;
                any = true;
            }
            out[x] = lastIndex;
        }
    }
    indexed.setColorTable(table);
    return indexed;
}

QByteArray pngBytes(const QImage &picture)
{
    const QImage indexed = indexedPicture(picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null image means too many colours, and the picture is then saved unchanged. A failed save
    // gives empty bytes rather than a partial PNG.
    if (!(indexed.isNull() ? picture : indexed).save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace glyphor
