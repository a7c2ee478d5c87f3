#include "FontPanel.h"

#include "CharMatrix.h"
#include "HexText.h"

#include <algorithm>
#include <cstring>

namespace glyphor {

namespace {

using RowPixels = std::array<QRgb, 16>;

// The 16 panel pixels that one row byte becomes.
void fillRow(QRgb *out, quint8 byte, const RegisterColours &colours, bool fourColour, bool inverse)
{
    if (fourColour) {
        for (int x = 0; x < 4; ++x) {
            const QRgb c = colours[size_t(pixelRegister(true, inverse, fourColourPixel(byte, x)))];
            out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = out[4 * x + 3] = c;
        }
    } else {
        for (int x = 0; x < 8; ++x) {
            const QRgb c = colours[size_t(pixelRegister(false, inverse, textPixel(byte, x)))];
            out[2 * x] = out[2 * x + 1] = c;
        }
    }
}

// Half a row byte, four text-mode pixels or two four-colour ones, as its 8 panel pixels.
// Tables of whole bytes would fill the first-level cache while the panel is written.
using HalfRowPixels = std::array<QRgb, 8>;

struct HalfRowTables
{
    std::array<HalfRowPixels, 16> normal;
    std::array<HalfRowPixels, 16> inverse;
};

void buildTables(HalfRowTables &t, const RegisterColours &colours, bool fourColour)
{
    for (int half = 0; half < 16; ++half) {
        RowPixels row;
        fillRow(row.data(), quint8(half), colours, fourColour, false);
        std::memcpy(t.normal[size_t(half)].data(), row.data() + 8, sizeof(HalfRowPixels));
        fillRow(row.data(), quint8(half), colours, fourColour, true);
        std::memcpy(t.inverse[size_t(half)].data(), row.data() + 8, sizeof(HalfRowPixels));
    }
}

void copyRowByte(QRgb *out, quint8 byte, const std::array<HalfRowPixels, 16> &halves)
{
    std::memcpy(out, halves[byte >> 4].data(), sizeof(HalfRowPixels));
    std::memcpy(out + 8, halves[byte & 15].data(), sizeof(HalfRowPixels));
}

QRgb *pixelRow(uchar *bits, qsizetype bpl, int y)
{
    return reinterpret_cast<QRgb *>(bits + y * bpl);
}

} // namespace

void fillPixels(QRgb *out, qsizetype count, QRgb colour)
{
    // A plain loop stores 4 bytes at a time; a 64-byte block copied along stores whole
    // vector registers.
    std::array<QRgb, 16> block;
    block.fill(colour);
    qsizetype i = 0;
    for (; i + qsizetype(block.size()) <= count; i += qsizetype(block.size()))
        std::memcpy(out + i, block.data(), sizeof block);
    std::fill(out + i, out + count, colour);
}

void fillRect(QImage &img, qint64 x, qint64 y, qint64 w, qint64 h, QRgb c)
{
    const int x0 = int(qMax(x, qint64(0))), y0 = int(qMax(y, qint64(0)));
    const int x1 = int(qMin(x + w, qint64(img.width())));
    const int y1 = int(qMin(y + h, qint64(img.height())));
    if (x0 >= x1 || y0 >= y1)
        return;
    uchar *bits = img.bits();
    const qsizetype bpl = img.bytesPerLine();
    QRgb *first = pixelRow(bits, bpl, y0) + x0;
    fillPixels(first, x1 - x0, c);
    for (int yy = y0 + 1; yy < y1; ++yy)
        std::memcpy(pixelRow(bits, bpl, yy) + x0, first, size_t(x1 - x0) * sizeof(QRgb));
}

QImage newPanelImage()
{
    QImage img(PanelWidth, PanelHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

QPoint cellCorner(int index)
{
    return {(index % 32) * CellSize, (index / 32) * CellSize};
}

void drawFontPanel(QImage &panel, const FontBuffer &fonts, const RegisterColours &colours,
                   bool fourColour)
{
    HalfRowTables tables;
    buildTables(tables, colours, fourColour);
    uchar *bits = panel.bits();
    const qsizetype bpl = panel.bytesPerLine();
    // Top to bottom, so that the panel is written in one sweep; each character row is two
    // equal lines.
    for (int y = 0; y < PanelHeight; y += 2) {
        const int font = y / 128;
        const int cellRow = y / CellSize % 8;
        const bool inverse = cellRow >= 4;
        const int k = y % CellSize / 2;
        QRgb *line = pixelRow(bits, bpl, y);
        const quint8 *src = fonts.data() + font * FontBytes + (cellRow % 4) * 256 + k;
        const auto &halves = inverse ? tables.inverse : tables.normal;
        // Both lines straight from the tables: a copy of the whole line is slower on some
        // processors, whose string moves handle the images' alignment badly.
        QRgb *below = pixelRow(bits, bpl, y + 1);
        for (int j = 0; j < 32; ++j) {
            copyRowByte(line + j * 16, src[j * 8], halves);
            copyRowByte(below + j * 16, src[j * 8], halves);
        }
    }
}

QRect drawCharacterCells(QImage &panel, const FontBuffer &fonts, quint16 selected,
                         const RegisterColours &colours, bool fourColour)
{
    const int n = (selected / 256) * 256 + selected % 128;
    const QPoint normalCorner = cellCorner(n);
    const QPoint inverseCorner = cellCorner(n + 128);
    const int o = characterOffset(selected);
    uchar *bits = panel.bits();
    const qsizetype bpl = panel.bytesPerLine();
    QRect changed;
    for (int y = 0; y < 8; ++y) {
        RowPixels normal, inverse;
        fillRow(normal.data(), fonts[size_t(o + y)], colours, fourColour, false);
        fillRow(inverse.data(), fonts[size_t(o + y)], colours, fourColour, true);
        for (int line = 2 * y; line < 2 * y + 2; ++line) {
            QRgb *toNormal = pixelRow(bits, bpl, normalCorner.y() + line) + normalCorner.x();
            QRgb *toInverse = pixelRow(bits, bpl, inverseCorner.y() + line) + inverseCorner.x();
            for (int x = 0; x < CellSize; ++x) {
                if (toNormal[x] != normal[size_t(x)] || toInverse[x] != inverse[size_t(x)]) {
                    changed |= QRect(x, line, 1, 1);
                    toNormal[x] = normal[size_t(x)];
                    toInverse[x] = inverse[size_t(x)];
                }
            }
        }
    }
    return changed;
}

bool drawHexCharacter(QImage &target, QStringView data, QStringView chr, int x, int y,
                      bool textMode, int pixelsize, const RegisterColours &colours, QString *error)
{
    quint8 code = 0;
    if (!readHexPair(chr, 0, code, error))
        return false;
    std::array<quint8, 8> rows{};
    for (int q = 0; q < 8; ++q)
        if (!readHexPair(data, q, rows[size_t(q)], error))
            return false;
    const bool inverse = code > 127;
    for (int q = 0; q < 8; ++q) {
        const quint8 b = rows[size_t(q)];
        if (textMode) {
            for (int p = 0; p < 8; ++p)
                fillRect(target, x + qint64(pixelsize) * p, y + qint64(pixelsize) * q, pixelsize,
                         pixelsize,
                         colours[size_t(pixelRegister(false, inverse, textPixel(b, p)))]);
        } else {
            for (int p = 0; p < 4; ++p)
                fillRect(target, x + 2 * qint64(pixelsize) * p, y + qint64(pixelsize) * q,
                         2 * qint64(pixelsize), pixelsize,
                         colours[size_t(pixelRegister(true, inverse, fourColourPixel(b, p)))]);
        }
    }
    return true;
}

bool drawHexCharacters(QImage &target, QStringView data, QStringView chars, int x, int y,
                       int dataWidth, int dataHeight, bool textMode, int pixelsize,
                       const RegisterColours &colours, QString *error)
{
    for (qint64 r = 0; r < dataHeight; ++r) {
        for (qint64 c = 0; c < dataWidth; ++c) {
            const qint64 k = r * dataWidth + c;
            const QStringView glyph = 16 * k < data.size() ? data.mid(16 * k, 16) : QStringView();
            const QStringView code = 2 * k < chars.size() ? chars.mid(2 * k, 2) : QStringView();
            // Cells far beyond the target are still checked but land clipped.
            const qint64 px = qMin(x + 8 * qint64(pixelsize) * c, qint64(target.width()));
            const qint64 py = qMin(y + 8 * qint64(pixelsize) * r, qint64(target.height()));
            if (!drawHexCharacter(target, glyph, code, int(px), int(py), textMode, pixelsize,
                                  colours, error))
                return false;
        }
    }
    return true;
}

} // namespace glyphor
