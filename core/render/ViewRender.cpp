#include "ViewRender.h"

#include <cstring>

namespace glyphor {

QImage newViewImage()
{
    QImage img(ViewWidth, ViewHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

void drawView(QImage &view, const QImage &panel, const ViewBuffer &viewCells, const LineFonts &lineFonts)
{
    drawViewCells(view, panel, viewCells, lineFonts, QRect(0, 0, ViewColumns, ViewRows));
}

void drawViewCells(QImage &view, const QImage &panel, const ViewBuffer &viewCells,
                     const LineFonts &lineFonts, const QRect &cells)
{
    const QRect area = cells & QRect(0, 0, ViewColumns, ViewRows);
    uchar *dst = view.bits();
    const qsizetype dstBpl = view.bytesPerLine();
    const uchar *src = panel.constBits();
    const qsizetype srcBpl = panel.bytesPerLine();
    for (int r = area.top(); r <= area.bottom(); ++r) {
        const int fontRows = lineFonts[size_t(r)] == 2 ? 8 : 0;
        std::array<const uchar *, ViewColumns> from;
        for (int c = area.left(); c <= area.right(); ++c) {
            const int b = viewCells[size_t(viewCell(c, r))];
            from[size_t(c)] =
                src + CellSize * (b / 32 + fontRows) * srcBpl + CellSize * 4 * (b % 32);
        }
        // Line by line, so that the view is written in one sweep.
        for (int line = 0; line < CellSize; ++line) {
            uchar *out = dst + (CellSize * r + line) * dstBpl;
            for (int c = area.left(); c <= area.right(); ++c)
                std::memcpy(out + CellSize * 4 * c, from[size_t(c)] + line * srcBpl, CellSize * 4);
        }
    }
}

namespace {

// One cell's changed part: where it starts in the view and in the panel.
struct CellCopy
{
    uchar *to;
    const uchar *from;
};

template <size_t Bytes>
void copyCellParts(const CellCopy *copies, size_t count, int lines, qsizetype dstBpl,
                   qsizetype srcBpl)
{
    for (size_t i = 0; i < count; ++i)
        for (int line = 0; line < lines; ++line)
            std::memcpy(copies[i].to + line * dstBpl, copies[i].from + line * srcBpl, Bytes);
}

} // namespace

void drawViewCellsOfCharacter(QImage &view, const QImage &panel, const ViewBuffer &viewCells,
                    const LineFonts &lineFonts, quint16 selected, const QRect &area)
{
    const QRect part = area & WholeCell;
    if (part.isEmpty())
        return;
    const quint8 code = quint8(selected % 256);
    const quint8 inverse = code ^ 128;
    uchar *dst = view.bits();
    const qsizetype dstBpl = view.bytesPerLine();
    const uchar *src = panel.constBits();
    const qsizetype srcBpl = panel.bytesPerLine();
    // A span of 4, 8 or 16 pixels inside the cell, so that each copy has a fixed size;
    // the extra pixels are unchanged ones.
    const int span = part.width() <= 4 ? 4 : part.width() <= 8 ? 8 : CellSize;
    const int left = qMin(part.left(), CellSize - span);
    const qsizetype inCell = part.top() * srcBpl + left * 4;
    const auto cellAt = [&](int index) {
        return src + (index / 32) * CellSize * srcBpl + (index % 32) * CellSize * 4 + inCell;
    };
    std::array<CellCopy, ViewColumns * ViewRows> copies;
    size_t count = 0;
    for (int r = 0; r < ViewRows; ++r) {
        // The machine's rule, as the full redraw: 2 is font 2, any other value font 1.
        const int fontBase = lineFonts[size_t(r)] == 2 ? 256 : 0;
        const uchar *normal = cellAt(code + fontBase);
        const uchar *inverted = cellAt(inverse + fontBase);
        uchar *out = dst + (CellSize * r + part.top()) * dstBpl + left * 4;
        for (int c = 0; c < ViewColumns; ++c) {
            const quint8 shown = viewCells[size_t(viewCell(c, r))];
            if (shown == code)
                copies[count++] = {out + c * CellSize * 4, normal};
            else if (shown == inverse)
                copies[count++] = {out + c * CellSize * 4, inverted};
        }
    }
    const int lines = part.height();
    if (span == 4)
        copyCellParts<4 * 4>(copies.data(), count, lines, dstBpl, srcBpl);
    else if (span == 8)
        copyCellParts<8 * 4>(copies.data(), count, lines, dstBpl, srcBpl);
    else
        copyCellParts<CellSize * 4>(copies.data(), count, lines, dstBpl, srcBpl);
}

} // namespace glyphor
