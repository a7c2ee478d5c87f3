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
        std::array<const uchar *, ViewColumns> from;
        for (int c = area.left(); c <= area.right(); ++c) {
            const int cell = shownPanelCell(viewCells, lineFonts, c, r);
            from[size_t(c)] = src + CellSize * (cell / PanelColumns) * srcBpl +
                              CellSize * 4 * (cell % PanelColumns);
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

// Where the changed part of a cell starts in the view, and in the panel's normal and
// inverse cell, for one row of cells.
struct RowOfCells
{
    uchar *to;
    const uchar *normal;
    const uchar *inverse;
};

// The part's size is fixed at compile time so that each copy is a few moves: `Bytes` per
// line, and `FixedLines` lines unless it is 0.
template <size_t Bytes, int FixedLines>
void copyIntoCellsShowing(const std::array<RowOfCells, ViewRows> &rows, const ViewBuffer &viewCells,
                          quint8 code, int lines, qsizetype dstBpl, qsizetype srcBpl)
{
    const int count = FixedLines ? FixedLines : lines;
    const quint8 inverse = code ^ 128;
    for (int r = 0; r < ViewRows; ++r) {
        const RowOfCells &row = rows[size_t(r)];
        for (int c = 0; c < ViewColumns; ++c) {
            const quint8 shown = viewCells[size_t(viewCell(c, r))];
            if (shown != code && shown != inverse)
                continue;
            const uchar *from = shown == code ? row.normal : row.inverse;
            uchar *to = row.to + c * CellSize * 4;
            for (int line = 0; line < count; ++line)
                std::memcpy(to + line * dstBpl, from + line * srcBpl, Bytes);
        }
    }
}

template <size_t Bytes>
void copyIntoCellsShowing(const std::array<RowOfCells, ViewRows> &rows, const ViewBuffer &viewCells,
                          quint8 code, int lines, qsizetype dstBpl, qsizetype srcBpl)
{
    // A painted pixel is two lines high in either mode.
    if (lines == 2)
        copyIntoCellsShowing<Bytes, 2>(rows, viewCells, code, lines, dstBpl, srcBpl);
    else
        copyIntoCellsShowing<Bytes, 0>(rows, viewCells, code, lines, dstBpl, srcBpl);
}

} // namespace

void drawViewCellsOfCharacter(QImage &view, const QImage &panel, const ViewBuffer &viewCells,
                    const LineFonts &lineFonts, quint16 selected, const QRect &area)
{
    const QRect part = area & WholeCell;
    if (part.isEmpty())
        return;
    const quint8 code = quint8(selected % 256);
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
    std::array<RowOfCells, ViewRows> rows;
    for (int r = 0; r < ViewRows; ++r) {
        const int fontBase = rowFontFirstCell(lineFonts, r);
        rows[size_t(r)] = {dst + (CellSize * r + part.top()) * dstBpl + left * 4,
                           cellAt(code + fontBase), cellAt((code ^ 128) + fontBase)};
    }
    const int lines = part.height();
    if (span == 4)
        copyIntoCellsShowing<4 * 4>(rows, viewCells, code, lines, dstBpl, srcBpl);
    else if (span == 8)
        copyIntoCellsShowing<8 * 4>(rows, viewCells, code, lines, dstBpl, srcBpl);
    else
        copyIntoCellsShowing<CellSize * 4>(rows, viewCells, code, lines, dstBpl, srcBpl);
}

} // namespace glyphor
