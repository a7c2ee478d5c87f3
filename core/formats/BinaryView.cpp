#include "BinaryView.h"

#include "SafeFile.h"

#include <QFileInfo>

#include <algorithm>

namespace glyphor {

namespace {

constexpr int ColourBytes = 6 * 3;
constexpr int Vf2LineFontRows = 8;
// The largest file any of the formats reads: a version 3 .vf2.
constexpr qint64 BinaryViewMaxBytes = 1 + 1 + Vf2LineFontRows + ColourBytes + 26 * 32;

struct CellBlock
{
    int columns = 0, rows = 0;
    bool rowByRow = true; // else column by column
};

CellBlock cellBlock(BinaryViewFormat format, int version)
{
    if (format == BinaryViewFormat::Vfn)
        return {31, 6, false};
    if (format == BinaryViewFormat::Vf2 && version == 2)
        return {31, 8, true};
    if (format == BinaryViewFormat::Vf2 && version == 3)
        return {32, 26, true};
    return {};
}

int clampedWidth(int width)
{
    return std::clamp(width, 1, ViewColumns);
}

} // namespace

quint16 nearestPaletteColour(quint8 red, quint8 green, quint8 blue, const Palette &palette)
{
    int best = 9999999;
    quint16 result = 0;
    for (quint16 i = 0; i < 256; i += 2) {
        const int dr = qRed(palette[i]) - red;
        const int dg = qGreen(palette[i]) - green;
        const int db = qBlue(palette[i]) - blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < best) {
            best = distance;
            result = i;
        }
    }
    return result;
}

BinaryViewFormat binaryViewFormatOf(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("vf2"))
        return BinaryViewFormat::Vf2;
    if (suffix == QLatin1String("vfn"))
        return BinaryViewFormat::Vfn;
    return BinaryViewFormat::ModeAndColours;
}

BinaryViewResult parseBinaryView(const QByteArray &bytes, BinaryViewFormat format,
                                 const Palette &palette, const QString &fileName)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    auto failure = [&](BinaryViewStatus status, const QString &error) {
        BinaryViewResult f;
        f.status = status;
        f.error = error;
        return f;
    };
    auto endsEarly = [&](qsizetype needed) {
        return failure(BinaryViewStatus::Failed,
                       QStringLiteral("Cannot read \"%1\": the file ends early, it holds %2 "
                                      "bytes where %3 are needed")
                           .arg(fileName)
                           .arg(bytes.size())
                           .arg(needed));
    };

    const bool vf2 = format == BinaryViewFormat::Vf2;
    qsizetype pos = 0;
    int version = 0;
    if (vf2) {
        if (bytes.isEmpty())
            return endsEarly(1);
        version = b[pos++];
        if (version > 3)
            return failure(BinaryViewStatus::NewerVersion,
                           QString::fromLatin1(NewerViewVersionMessage));
    }
    const CellBlock block = cellBlock(format, version);
    const qsizetype needed =
        pos + 1 + (vf2 ? Vf2LineFontRows : 0) + ColourBytes + block.columns * block.rows;
    if (bytes.size() < needed)
        return endsEarly(needed);

    BinaryViewResult r;
    r.fourColour = b[pos++] != 0;
    if (vf2) {
        for (int row = 0; row < Vf2LineFontRows; ++row)
            r.patch.setLine(row, b[pos++]);
    }
    for (quint8 &reg : r.registers) {
        reg = quint8(nearestPaletteColour(b[pos], b[pos + 1], b[pos + 2], palette));
        pos += 3;
    }
    for (int i = 0; i < block.columns * block.rows; ++i) {
        const int c = block.rowByRow ? i % block.columns : i / block.rows;
        const int row = block.rowByRow ? i / block.columns : i % block.rows;
        r.patch.setCell(c, row, b[pos + i]);
    }
    // The old six-row format leaves the two rows below it empty.
    if (format == BinaryViewFormat::Vfn) {
        for (int c = 0; c < block.columns; ++c) {
            r.patch.setCell(c, 6, 0);
            r.patch.setCell(c, 7, 0);
        }
    }
    r.status = BinaryViewStatus::Loaded;
    return r;
}

BinaryViewResult readBinaryView(const QString &fileName, const Palette &palette)
{
    const Result<FileHead> head = readFileHead(fileName, BinaryViewMaxBytes);
    if (!head) {
        BinaryViewResult failed;
        failed.error = head.error().text;
        return failed;
    }
    return parseBinaryView(head->bytes, binaryViewFormatOf(fileName), palette, fileName);
}

ViewPatch datCells(const QByteArray &bytes, int width)
{
    width = clampedWidth(width);
    ViewPatch patch;
    const int count = int(std::min<qsizetype>(bytes.size(), qsizetype(ViewRows) * width));
    for (int i = 0; i < count; ++i)
        patch.setCell(i % width, i / width, quint8(bytes[i]));
    return patch;
}

Result<ViewPatch> readDatFile(const QString &fileName, int width)
{
    const Result<FileHead> head = readFileHead(fileName, qint64(ViewRows) * clampedWidth(width));
    if (!head)
        return head.error();
    return datCells(head->bytes, width);
}

QByteArray datBytes(const ViewBuffer &viewCells, int width)
{
    width = clampedWidth(width);
    QByteArray out;
    out.reserve(ViewRows * width);
    for (int r = 0; r < ViewRows; ++r) {
        for (int c = 0; c < width; ++c)
            out += char(viewCells[size_t(viewCell(c, r))]);
    }
    return out;
}

Status writeDatFile(const QString &fileName, const ViewBuffer &viewCells, int width)
{
    return writeFileAtomically(fileName, datBytes(viewCells, width));
}

} // namespace glyphor
