/*
 * Loads a colour palette from a file of raw RGB triples, telling a file that can't be read from
 * one that is too short.
 */
#include "PaletteFile.h"

#include "SafeFile.h"

namespace glyphor {

PaletteLoadResult loadPaletteFile(const QString &fileName)
{
    PaletteLoadResult r;
    const Result<FileHead> head = readFileHead(fileName, PaletteFileBytes);
    if (!head) {
        // The status keeps its initial OpenFailed here.
        r.error = head.error().text;
        return r;
    }
    if (head->bytes.size() < PaletteFileBytes) {
        r.status = PaletteLoadStatus::Short;
        r.error = QStringLiteral("Palette load error");
        return r;
    }
    r.status = PaletteLoadStatus::Ok;
    r.palette = paletteFromBytes(head->bytes);
    return r;
}

Palette paletteFromBytes(const QByteArray &bytes)
{
    Palette p{};
    const auto *b = reinterpret_cast<const quint8 *>(bytes.constData());
    // Entry i takes bytes 3i to 3i + 2, so entry 255 ends at byte 767.
    for (int i = 0; i < 256; ++i)
        p[size_t(i)] = qRgb(b[3 * i], b[3 * i + 1], b[3 * i + 2]);
    return p;
}

} // namespace glyphor
