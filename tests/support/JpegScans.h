#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

// Pictures for the JPEG reader's limit on scans, shared by its tests and the fuzz seeds.

inline QByteArray progressiveJpeg(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(true);
    writer.write(picture);
    return bytes;
}

// Scans of the first component's AC coefficients and no data before the end mark: each
// one makes the decoder pass over the picture again.
inline QByteArray withEmptyScans(const QByteArray &jpeg, int scans)
{
    const QByteArray scan("\xff\xda\x00\x08\x01\x01\x00\x01\x3f\x00", 10);
    return jpeg.left(jpeg.size() - 2) + scan.repeated(scans) + jpeg.right(2);
}
