#pragma once

#include "FontBuffer.h"

#include <QString>

// Which part of the font buffer a font file fills.
enum class FontSlot { Font1 = 0, Font2 = 1, Dual = 2 };

struct FontLoadResult
{
    bool ok = false;        // false: the file could not be opened or read, nothing changed
    QString error;          // names the file and the reason when !ok
    qint64 size = 0;        // the file's size
    int expected = 0;       // 1024, or 2048 for a dual file
    int count = 0;          // bytes taken into the buffer
    bool isShort() const { return ok && count != expected; }
    // "File size different (...) than expected (...), ... bytes read."
    QString sizeMessage() const;
};

// Reads up to the expected size into the font buffer at the slot's offset; bytes of the
// slot beyond a short file keep their contents. A longer file is read only as far as
// expected. Nothing changes unless the read succeeds.
FontLoadResult Load_font(const QString &fileName, FontSlot slot, TFontBuffer &ft);

// Writes one font's 1024 bytes atomically; a failure leaves any previous file intact.
bool Save_font(const QString &fileName, FontSlot slot, const TFontBuffer &ft, QString *error);

// Reads the 8 bytes of data character `code` (0..127) from a font file, for the restore
// commands. Fails when the file cannot be read or is too short for the character.
bool ReadFontCharacter(const QString &fileName, int code, std::array<quint8, 8> &bytes,
                       QString *error);
