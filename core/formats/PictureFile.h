#pragma once

#include "Result.h"

#include <QImage>
#include <QString>

namespace glyphor {

// The pictures the program reads are small; anything larger is refused unread.
constexpr qint64 PictureFileSizeLimit = 32 * 1024 * 1024;

// No screen or font picture is larger: the emulator's whole frame at four times its size.
constexpr int PictureWidthLimit = 4 * 384;
constexpr int PictureHeightLimit = 4 * 240;

// A PNG, BMP, JPEG or GIF file, decoded. Refused, naming the file, when it cannot be read,
// is none of these kinds, ends before the data its own headers announce (the decoders fill
// the missing part of a cut file with zeros or leave it unwritten, and report no error), is
// larger than PictureWidthLimit x PictureHeightLimit (checked before decoding) or has
// transparent pixels.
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
