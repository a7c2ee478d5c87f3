#pragma once

#include "Result.h"

#include <QImage>
#include <QString>

namespace glyphor {

// The pictures the program reads are small; anything larger is refused unread.
constexpr qint64 PictureFileSizeLimit = 32 * 1024 * 1024;

// A PNG or BMP file, decoded. Refused, naming the file, when it cannot be read, is not one
// of the two kinds, or ends before the data its own headers announce: the decoders fill
// the missing part of a cut file with zeros and report no error.
Result<QImage> readPicture(const QString &fileName);

// The same for a file's bytes, already read; `fileName` only names it in messages.
Result<QImage> readPictureBytes(const QByteArray &bytes, const QString &fileName);

// A picture of at most 256 colours as an 8-bit indexed one, pixel for pixel; a null image
// when it has more.
QImage indexedPicture(const QImage &picture);
// The picture as PNG bytes, 8-bit indexed where indexedPicture allows (smaller, and
// quicker to write); empty when it cannot be encoded.
QByteArray pngBytes(const QImage &picture);

} // namespace glyphor
