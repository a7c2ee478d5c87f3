#include "PictureFile.h"

#include "SafeFile.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QList>

namespace glyphor {

namespace {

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
    if (b.size() < fileHeader + 4)
        return fileHeader + 4;
    const qint64 infoSize = le32(b, 14);
    const qint64 headers = fileHeader + qMax(infoSize, qint64(12));
    if (b.size() < headers)
        return headers;
    const qint64 offset = qMax(qint64(le32(b, 10)), headers);
    qint64 width = 0, height = 0, bits = 0, compression = 0, imageSize = 0;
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
    }
    // Uncompressed rows, also with bit fields; the run-length kinds give their size.
    const bool plainRows = compression == 0 || compression == 3 || compression == 6;
    if (!plainRows)
        return offset + imageSize;
    const qint64 stride = (qAbs(width) * bits + 31) / 32 * 4;
    return offset + qAbs(height) * stride;
}

// The bytes up to the end of the chunk that the file ends in, or one end chunk more
// when the chunks stop at a boundary; 0 when the end chunk is there.
qint64 pngBytesNeeded(const QByteArray &b)
{
    constexpr qint64 chunkFrame = 12; // length, type and checksum
    qint64 at = 8;
    while (true) {
        if (at + chunkFrame > b.size())
            return at + chunkFrame;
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
    if (!png && !bmp)
        return Message::about(fileName, QStringLiteral("not a PNG or BMP picture"));
    const qint64 needed = png ? pngBytesNeeded(bytes) : bmpBytesNeeded(bytes);
    if (needed > bytes.size())
        return cannotRead(QStringLiteral("the file ends early, it holds %1 bytes where %2%3 "
                                         "are needed")
                              .arg(bytes.size())
                              .arg(png ? QStringLiteral("at least ") : QString())
                              .arg(needed));

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, png ? "png" : "bmp");
    QImage picture = reader.read();
    if (picture.isNull())
        return cannotRead(reader.errorString());
    return picture;
}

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
        bool any = false;
        for (int x = 0; x < rgb.width(); ++x) {
            if (!any || in[x] != last) {
                auto found = indexOf.constFind(in[x]);
                if (found == indexOf.constEnd()) {
                    if (table.size() == 256)
                        return {};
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
    if (!(indexed.isNull() ? picture : indexed).save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace glyphor
