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

void drawViewCellsOfCharacter(QImage &view, const QImage &panel, const ViewBuffer &viewCells,
                    const LineFonts &lineFonts, quint16 selected, const QRect &area)
{
    const quint8 code = quint8(selected % 256);
    const quint8 inverse = code ^ 128;
    // Per cell, in the buffer's order: 0 another character, 1 the normal, 2 the inverse.
    std::array<quint8, ViewColumns * ViewRows> take;
    for (size_t i = 0; i < take.size(); ++i)
        take[i] = quint8((viewCells[i] == code) | (viewCells[i] == inverse) << 1);
    uchar *dst = view.bits();
    const qsizetype dstBpl = view.bytesPerLine();
    const uchar *src = panel.constBits();
    const qsizetype srcBpl = panel.bytesPerLine();
    const auto cellAt = [&](int index) {
        return src + (index / 32) * CellSize * srcBpl + (index % 32) * CellSize * 4;
    };
    for (int r = 0; r < ViewRows; ++r) {
        bool any = false;
        for (int c = 0; c < ViewColumns; ++c)
            any = any || take[size_t(viewCell(c, r))] != 0;
        const QRect part = area & WholeCell;
        if (!any || part.isEmpty())
            continue;
        // The machine's rule, as the full redraw: 2 is font 2, any other value font 1.
        const int fontBase = lineFonts[size_t(r)] == 2 ? 256 : 0;
        const uchar *cells[3] = {nullptr, cellAt(code + fontBase), cellAt(inverse + fontBase)};
        // A span of 4, 8 or 16 pixels inside the cell, so that each copy has a fixed size;
        // the extra pixels are unchanged ones.
        const int span = part.width() <= 4 ? 4 : part.width() <= 8 ? 8 : CellSize;
        const int left = qMin(part.left(), CellSize - span);
        for (int line = part.top(); line <= part.bottom(); ++line) {
            uchar *out = dst + (CellSize * r + line) * dstBpl + left * 4;
            const qsizetype from = line * srcBpl + left * 4;
            for (int c = 0; c < ViewColumns; ++c) {
                const quint8 t = take[size_t(viewCell(c, r))];
                if (t == 0)
                    continue;
                uchar *to = out + c * CellSize * 4;
                if (span == 4)
                    std::memcpy(to, cells[t] + from, 4 * 4);
                else if (span == 8)
                    std::memcpy(to, cells[t] + from, 8 * 4);
                else
                    std::memcpy(to, cells[t] + from, CellSize * 4);
            }
        }
    }
}

} // namespace glyphor
