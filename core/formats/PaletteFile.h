#pragma once

#include "Palette.h"

#include <QByteArray>
#include <QString>

namespace glyphor {

constexpr int PaletteFileBytes = 768;
inline const char *const PaletteFileName = "kesu.act";

enum class PaletteLoadStatus
{
    Ok,
    OpenFailed,
    Short
};

struct PaletteLoadResult
{
    PaletteLoadStatus status = PaletteLoadStatus::OpenFailed;
    QString error; // the open failure naming the file, or "Palette load error" for a short file
    Palette palette{};
};

// Reads the first 768 bytes as 256 RGB triples; more bytes are ignored, fewer are an error.
PaletteLoadResult loadPaletteFile(const QString &fileName);
Palette paletteFromBytes(const QByteArray &bytes); // bytes holds at least 768

} // namespace glyphor
