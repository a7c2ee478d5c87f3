#include "ViewRender.h"

#include "ProcessorFeatures.h"

#include <cstring>

#ifdef GLYPHOR_BUILDS_AVX2
#include <immintrin.h>
#endif

namespace glyphor {

QImage newViewImage()
{
    QImage img(ViewWidth, ViewHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

QImage newMachineViewImage()
{
    QImage img(MachineViewWidth, MachineViewHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

namespace {

// How many of the picture's pixels a machine pixel is wide and high: 2 at the shown size,
// 1 at the machine's resolution.
int pixelSize(const QImage &view)
{
    Q_ASSERT(view.width() == ViewWidth || view.width() == MachineViewWidth);
    return view.width() == ViewWidth ? 2 : 1;
}

// One line of a row of cells at the machine's resolution, from `first` to `last` column.
// The panel's cells are drawn at the shown size: each cell takes the first pixel of each
// 2 x 2 block, 8 pixels out of the 16 of its panel line `fromLine`.
void copyMachineLine(uchar *out, const std::array<const uchar *, ViewColumns> &from, int first,
                     int last, qsizetype fromLine)
{
    constexpr int MachineCell = CellSize / 2;
    auto *to = reinterpret_cast<quint32 *>(out);
    for (int c = first; c <= last; ++c) {
        const auto *in = reinterpret_cast<const quint32 *>(from[size_t(c)] + fromLine);
        for (int i = 0; i < MachineCell; ++i)
            to[MachineCell * c + i] = in[2 * i];
    }
}

#ifdef GLYPHOR_BUILDS_AVX2
// The same with each cell's 8 pixels picked and stored in one 32-byte step: the view's whole
// redraw takes a third of the time it takes with 16-byte steps.
__attribute__((target("avx2"))) void copyMachineLineWithAvx2(
    uchar *out, const std::array<const uchar *, ViewColumns> &from, int first, int last,
    qsizetype fromLine)
{
    constexpr int MachineCell = CellSize / 2;
    const __m256i evenFirst = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    for (int c = first; c <= last; ++c) {
        const auto *in = reinterpret_cast<const __m256i *>(from[size_t(c)] + fromLine);
        const __m256i left = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(in), evenFirst);
        const __m256i right = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(in + 1), evenFirst);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + MachineCell * 4 * c),
                            _mm256_permute2x128_si256(left, right, 0x20));
    }
}
#endif

} // namespace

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
    const bool machine = pixelSize(view) == 1;
    constexpr int MachineCell = CellSize / 2;
    for (int r = area.top(); r <= area.bottom(); ++r) {
        std::array<const uchar *, ViewColumns> from;
        for (int c = area.left(); c <= area.right(); ++c) {
            const int cell = shownPanelCell(viewCells, lineFonts, c, r);
            from[size_t(c)] = src + CellSize * (cell / PanelColumns) * srcBpl +
                              CellSize * 4 * (cell % PanelColumns);
        }
        // Line by line, so that the view is written in one sweep.
        if (machine) {
            for (int line = 0; line < MachineCell; ++line) {
                uchar *out = dst + (MachineCell * r + line) * dstBpl;
#ifdef GLYPHOR_BUILDS_AVX2
                if (processorHasAvx2()) {
                    copyMachineLineWithAvx2(out, from, area.left(), area.right(), 2 * line * srcBpl);
                    continue;
                }
#endif
                copyMachineLine(out, from, area.left(), area.right(), 2 * line * srcBpl);
            }
            continue;
        }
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

// The part of each cell showing `code` or its inverse. `Step` is how many of the panel's
// pixels one of the view's covers across and down: 1 at the shown size, 2 at the machine's
// resolution, where the view takes the first of each 2 x 2 block. The part's size is fixed
// at compile time so that each copy is a few moves (a pixel edit copies a pixel or two of
// a line into a thousand cells of the default view): `Pixels` per line, and `FixedLines`
// lines unless it is 0.
template <int Step, int Pixels, int FixedLines>
void copyIntoCellsShowing(const std::array<RowOfCells, ViewRows> &rows, const ViewBuffer &viewCells,
                          quint8 code, int lines, qsizetype dstBpl, qsizetype srcBpl)
{
    constexpr int Cell = CellSize / Step;
    const int count = FixedLines ? FixedLines : lines;
    const quint8 inverse = code ^ 128;
    for (int r = 0; r < ViewRows; ++r) {
        const RowOfCells &row = rows[size_t(r)];
        for (int c = 0; c < ViewColumns; ++c) {
            const quint8 shown = viewCells[size_t(viewCell(c, r))];
            if (shown != code && shown != inverse)
                continue;
            const uchar *from = shown == code ? row.normal : row.inverse;
            uchar *to = row.to + c * Cell * 4;
            for (int line = 0; line < count; ++line) {
                if constexpr (Step == 1) {
                    std::memcpy(to + line * dstBpl, from + line * srcBpl, Pixels * 4);
                } else {
                    auto *out = reinterpret_cast<quint32 *>(to + line * dstBpl);
                    const auto *in = reinterpret_cast<const quint32 *>(from + Step * line * srcBpl);
                    for (int i = 0; i < Pixels; ++i)
                        out[i] = in[Step * i];
                }
            }
        }
    }
}

template <int Step, int Pixels>
void copyIntoCellsShowing(const std::array<RowOfCells, ViewRows> &rows, const ViewBuffer &viewCells,
                          quint8 code, int lines, qsizetype dstBpl, qsizetype srcBpl)
{
    // A painted pixel is two of the panel's lines high in either mode.
    constexpr int PaintedLines = 2 / Step;
    if (lines == PaintedLines)
        copyIntoCellsShowing<Step, Pixels, PaintedLines>(rows, viewCells, code, lines, dstBpl, srcBpl);
    else
        copyIntoCellsShowing<Step, Pixels, 0>(rows, viewCells, code, lines, dstBpl, srcBpl);
}

template <int Step>
void drawCellsOfCharacter(QImage &view, const QImage &panel, const ViewBuffer &viewCells,
                          const LineFonts &lineFonts, quint8 code, const QRect &part)
{
    constexpr int Cell = CellSize / Step;
    // The view's pixels that the part (in the panel's pixels) touches, widened to an eighth,
    // a quarter, a half or all of a cell's width so that each copy has a fixed size; the
    // extra pixels are unchanged ones.
    const int top = part.top() / Step, lines = part.bottom() / Step - top + 1;
    const int width = part.right() / Step - part.left() / Step + 1;
    const int span = width <= Cell / 8   ? Cell / 8
                     : width <= Cell / 4 ? Cell / 4
                     : width <= Cell / 2 ? Cell / 2
                                         : Cell;
    const int left = qMin(part.left() / Step, Cell - span);
    uchar *dst = view.bits();
    const qsizetype dstBpl = view.bytesPerLine();
    const uchar *src = panel.constBits();
    const qsizetype srcBpl = panel.bytesPerLine();
    const qsizetype inCell = Step * top * srcBpl + Step * left * 4;
    const auto cellAt = [&](int index) {
        return src + (index / PanelColumns) * CellSize * srcBpl +
               (index % PanelColumns) * CellSize * 4 + inCell;
    };
    std::array<RowOfCells, ViewRows> rows;
    for (int r = 0; r < ViewRows; ++r) {
        const int fontBase = rowFontFirstCell(lineFonts, r);
        rows[size_t(r)] = {dst + (Cell * r + top) * dstBpl + left * 4, cellAt(code + fontBase),
                           cellAt((code ^ 128) + fontBase)};
    }
    if (span == Cell / 8)
        copyIntoCellsShowing<Step, Cell / 8>(rows, viewCells, code, lines, dstBpl, srcBpl);
    else if (span == Cell / 4)
        copyIntoCellsShowing<Step, Cell / 4>(rows, viewCells, code, lines, dstBpl, srcBpl);
    else if (span == Cell / 2)
        copyIntoCellsShowing<Step, Cell / 2>(rows, viewCells, code, lines, dstBpl, srcBpl);
    else
        copyIntoCellsShowing<Step, Cell>(rows, viewCells, code, lines, dstBpl, srcBpl);
}

} // namespace

void drawViewCellsOfCharacter(QImage &view, const QImage &panel, const ViewBuffer &viewCells,
                    const LineFonts &lineFonts, quint16 selected, const QRect &area)
{
    const QRect part = area & WholeCell;
    if (part.isEmpty())
        return;
    const quint8 code = quint8(selected % 256);
    if (pixelSize(view) == 1)
        drawCellsOfCharacter<2>(view, panel, viewCells, lineFonts, code, part);
    else
        drawCellsOfCharacter<1>(view, panel, viewCells, lineFonts, code, part);
}

} // namespace glyphor
