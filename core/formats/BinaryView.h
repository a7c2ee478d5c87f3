#pragma once

#include "Palette.h"
#include "Result.h"
#include "View.h"
#include "ViewFile.h"

#include <QByteArray>
#include <QString>

namespace glyphor {

// The older binary view files (.vf2, .vfn and, for any other extension, just the mode byte
// and six colours) and the raw screen rows of .dat files.

inline const char *const NewerViewVersionMessage =
    "File was created in newer version of Glyphor (incorrect file?\?\?)";

// The even palette entry closest to the colour; of equally close entries the lowest wins.
quint16 nearestPaletteColour(quint8 red, quint8 green, quint8 blue, const Palette &palette);

enum class BinaryViewFormat
{
    Vf2,            // version byte, mode, 8 line fonts, colours, cells by version
    Vfn,            // mode, colours, rows 0..5 of columns 0..30
    ModeAndColours, // any other extension
};

// By the file name's extension, in any case.
BinaryViewFormat binaryViewFormatOf(const QString &fileName);

enum class BinaryViewStatus
{
    Loaded,
    NewerVersion, // a .vf2 version above 3; error is NewerViewVersionMessage
    Failed,       // unreadable or too short; error names the file and the reason
};

struct BinaryViewResult
{
    BinaryViewStatus status = BinaryViewStatus::Failed;
    QString error;
    bool fourColour = false; // mode byte not 0; the caller runs the full mode update either way
    ColourRegisters registers{};
    ViewPatch patch; // .vf2: rows 0..7 of the line fonts and the version's cells
};

// Reads the whole header and view block or nothing at all.
BinaryViewResult readBinaryView(const QString &fileName, const Palette &palette);
// The same for bytes already read; `fileName` only names the file in messages.
BinaryViewResult parseBinaryView(const QByteArray &bytes, BinaryViewFormat format,
                                 const Palette &palette, const QString &fileName);

// Rows 0..25 of `width` (32 or 40) cells each, cell r * width + c for as many bytes as the
// file holds: a short file sets fewer cells, a longer one is read only as far as 26 rows.
Result<ViewPatch> readDatFile(const QString &fileName, int width);
ViewPatch datCells(const QByteArray &bytes, int width);

// 26 rows of `width` cells, row by row.
QByteArray datBytes(const ViewBuffer &viewCells, int width);
Status writeDatFile(const QString &fileName, const ViewBuffer &viewCells, int width);

} // namespace glyphor
