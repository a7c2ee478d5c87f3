#include "PictureFile.h"

#include "SafeFile.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QList>

#include <vector>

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

// The bytes a BMP file's headers promise: where the rows start plus the rows.
qint64 bmpBytesNeeded(const QByteArray &b)
{
    constexpr qint64 fileHeader = 14;
    if (b.size() < fileHeader + 4)
        return fileHeader + 4;
    const qint64 infoSize = le32(b, 14);
    const qint64 headers = fileHeader + qMax(infoSize, qint64(12));
    if (b.size() < headers)
        return headers;
    qint64 width = 0, height = 0, bits = 0, compression = 0, imageSize = 0, colours = 0;
    if (infoSize < 40) {
        width = le16(b, 18);
        height = le16(b, 20);
        bits = le16(b, 24);
    } else {
        width = qint32(le32(b, 18));
        height = qint32(le32(b, 22));
        bits = le16(b, 28);
        compression = le32(b, 30);
        imageSize = le32(b, 34);
        colours = le32(b, 46);
    }
    // The decoder reads the bit fields' masks that follow a short header and the whole colour
    // table, and then the rows from where it stopped, even where the file's offset says they
    // start earlier. The old OS/2 header always means 2^bits colours of three bytes each.
    const qint64 masks = infoSize < 108 && compression == 3 && (bits == 16 || bits == 32) ? 12 : 0;
    if (bits <= 8)
        colours = colours == 0 ? qint64(1) << bits : qMin(colours, qint64(256));
    else
        colours = 0;
    const qint64 colourTable = colours * (infoSize < 40 ? 3 : 4);
    const qint64 offset = qMax(qint64(le32(b, 10)), headers + masks + colourTable);
    // Uncompressed rows, also with bit fields; the run-length kinds give their size.
    const bool plainRows = compression == 0 || compression == 3 || compression == 6;
    if (!plainRows)
        return offset + imageSize;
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

QString endsBeforeItsEndMark(qint64 size)
{
    return QStringLiteral("the file ends early, before its end mark (%1 bytes)").arg(size);
}

// Why a JPEG file's markers do not run up to its end-of-image mark, or empty when they do.
// Each scan of a progressive JPEG makes the decoder pass over the whole picture again, so a
// file of endless empty scans keeps it busy for minutes; libjpeg's own progressions take ten
// and the most elaborate ones a few dozen.
QString jpegProblem(const QByteArray &b)
{
    constexpr int scanLimit = 64;
    const auto *p = reinterpret_cast<const uchar *>(b.constData());
    const qint64 size = b.size();
    qint64 at = 2;
    int scans = 0;
    while (at + 2 <= size) {
        if (p[at] != 0xFF)
            return endsBeforeItsEndMark(size);
        const int marker = p[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9)
            return {};
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (at + 4 > size)
            return endsBeforeItsEndMark(size);
        at += 2 + (p[at + 2] << 8 | p[at + 3]);
        if (marker != 0xDA)
            continue;
        if (++scans > scanLimit)
            return QStringLiteral("the picture has more than %1 scans, more than a real picture "
                                  "is made of")
                .arg(scanLimit);
        // Coded data up to the next marker; FF 00 and the restart marks belong to them.
        while (at + 1 < size &&
               !(p[at] == 0xFF && p[at + 1] != 0 && (p[at + 1] < 0xD0 || p[at + 1] > 0xD7)))
            ++at;
    }
    return endsBeforeItsEndMark(size);
}

// How many pixels a GIF image's LZW codes describe, at most `wanted`: the decoder leaves
// the rest of the picture as it found it. `codes` are the image's sub-blocks joined.
qint64 gifPixelsDescribed(const QByteArray &codes, int minimumCodeSize, qint64 wanted)
{
    constexpr int tableSize = 4096;
    if (minimumCodeSize < 1 || minimumCodeSize > 11)
        return 0;
    const int clear = 1 << minimumCodeSize, end = clear + 1;
    // Only the length of each code's string matters here, not its pixels.
    std::vector<qint64> length(tableSize, 1);
    int codeSize = minimumCodeSize + 1, next = clear + 2, previous = -1;
    qint64 pixels = 0, bit = 0;
    const qint64 bits = qint64(codes.size()) * 8;
    const auto *p = reinterpret_cast<const uchar *>(codes.constData());
    while (pixels < wanted && bit + codeSize <= bits) {
        int code = 0;
        for (int i = 0; i < codeSize; ++i, ++bit)
            code |= (p[bit >> 3] >> (bit & 7) & 1) << i;
        if (code == clear) {
            codeSize = minimumCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end)
            break;
        if (code > next || (code == next && previous < 0))
            break; // no string the decoder can make
        const qint64 stringLength =
            code == next ? length[size_t(previous)] + 1 : length[size_t(code)];
        if (previous >= 0 && next < tableSize) {
            length[size_t(next)] = length[size_t(previous)] + 1;
            if (++next == 1 << codeSize && codeSize < 12)
                ++codeSize;
        }
        pixels += stringLength;
        previous = code;
    }
    return qMin(pixels, wanted);
}

// Why a GIF file's blocks do not run up to its trailer, or its first image's data do not
// describe each of its pixels (the one decoded); empty when all is there.
QString gifProblem(const QByteArray &b)
{
    const auto *p = reinterpret_cast<const uchar *>(b.constData());
    const qint64 size = b.size();
    const auto colourTable = [](int flags) { return flags & 0x80 ? 3 << ((flags & 7) + 1) : 0; };
    if (size < 13)
        return endsBeforeItsEndMark(size);
    qint64 at = 13 + colourTable(p[10]);
    QString firstImageProblem;
    bool imageSeen = false;
    // Gives the sub-blocks' data from `at` on, or fails when they run past the end.
    const auto readSubBlocks = [&](QByteArray *data) {
        while (at < size && p[at] != 0) {
            if (data)
                data->append(b.constData() + at + 1, qMin<qint64>(p[at], size - at - 1));
            at += 1 + p[at];
        }
        ++at;
        return at <= size;
    };
    while (at < size) {
        const int block = p[at];
        if (block == 0x3B)
            return firstImageProblem;
        if (block == 0x21) {
            at += 2;
            if (!readSubBlocks(nullptr))
                break;
            continue;
        }
        if (block != 0x2C || at + 10 > size)
            break;
        const qint64 pixels = qint64(le16(b, at + 5)) * le16(b, at + 7);
        at += 10 + colourTable(p[at + 9]);
        if (at >= size)
            break;
        const int minimumCodeSize = p[at++];
        QByteArray codes;
        if (!readSubBlocks(imageSeen ? nullptr : &codes))
            break;
        if (!imageSeen) {
            const qint64 described = gifPixelsDescribed(codes, minimumCodeSize, pixels);
            if (described < pixels)
                firstImageProblem =
                    QStringLiteral("the picture data do not describe every pixel, they end "
                                   "after %1 of its %2 pixels")
                        .arg(described)
                        .arg(pixels);
            imageSeen = true;
        }
    }
    return endsBeforeItsEndMark(size);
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
    const qint64 needed = png ? pngBytesNeeded(bytes) : bmp ? bmpBytesNeeded(bytes) : 0;
    if (needed > bytes.size())
        return cannotRead(QStringLiteral("the file ends early, it holds %1 bytes where %2%3 "
                                         "are needed")
                              .arg(bytes.size())
                              .arg(png ? QStringLiteral("at least ") : QString())
                              .arg(needed));
    if (const QString problem = jpeg  ? jpegProblem(bytes)
                                : gif ? gifProblem(bytes)
                                      : QString();
        !problem.isEmpty())
        return cannotRead(problem);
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
