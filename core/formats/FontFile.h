#pragma once

#include "FontBuffer.h"
#include "Result.h"

#include <QString>

namespace glyphor {

struct FontLoad
{
    qint64 size = 0;  // the file's size
    int count = 0;    // bytes taken into the font buffer
    int expected = 0; // 1024, or 2048 for a dual font
};

// Reads up to the expected size into the font buffer at the slot's offset; bytes of the
// slot beyond a short file keep their contents. A longer file is read only as far as
// expected. Nothing changes unless the read succeeds. A short file is a success with the
// warning "File size different (...) than expected (...), ... bytes read."
Result<FontLoad> readFontFile(const QString &fileName, FontSlot slot, FontBuffer &fonts);

// Writes one font's 1024 bytes atomically; a failure leaves any previous file intact.
Status writeFontFile(const QString &fileName, FontSlot slot, const FontBuffer &fonts);

// Reads the 8 bytes of data character `code` (0..127) from a font file, for the restore
// commands. Fails when the file cannot be read or is too short for the character.
Result<std::array<quint8, 8>> readFontCharacter(const QString &fileName, int code);

} // namespace glyphor
