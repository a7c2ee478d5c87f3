#include "ViewRender.h"

#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define GLYPHOR_MACHINE_LINE_WITH_AVX2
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

#ifdef GLYPHOR_MACHINE_LINE_WITH_AVX2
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
#ifdef GLYPHOR_MACHINE_LINE_WITH_AVX2
    static const bool avx2 = __builtin_cpu_supports("avx2");
#endif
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
#ifdef GLYPHOR_MACHINE_LINE_WITH_AVX2
                if (avx2) {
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

// The part of each cell showing `code` or its inverse, at the machine's resolution: `Pixels`
// per line, and `FixedLines` lines unless it is 0, so that the copy for a pixel edit (a
// pixel or two of one line, in a thousand cells of the default view) is a few moves.
template <int Pixels, int FixedLines>
void copyIntoMachineCellsShowing(const std::array<RowOfCells, ViewRows> &rows,
                                 const ViewBuffer &viewCells, quint8 code, int lines,
                                 qsizetype dstBpl, qsizetype srcBpl)
{
    constexpr int MachineCell = CellSize / 2;
    const int count = FixedLines ? FixedLines : lines;
    const quint8 inverse = code ^ 128;
    const qsizetype toLine = dstBpl / 4, fromLine = 2 * srcBpl / 4;
    for (int r = 0; r < ViewRows; ++r) {
        const RowOfCells &row = rows[size_t(r)];
        for (int c = 0; c < ViewColumns; ++c) {
            const quint8 shown = viewCells[size_t(viewCell(c, r))];
            if (shown != code && shown != inverse)
                continue;
            const auto *from = reinterpret_cast<const quint32 *>(shown == code ? row.normal : row.inverse);
            auto *to = reinterpret_cast<quint32 *>(row.to) + c * MachineCell;
            for (int line = 0; line < count; ++line)
                for (int i = 0; i < Pixels; ++i)
                    to[line * toLine + i] = from[line * fromLine + 2 * i];
        }
    }
}

template <int Pixels>
void copyIntoMachineCellsShowing(const std::array<RowOfCells, ViewRows> &rows,
                                 const ViewBuffer &viewCells, quint8 code, int lines,
                                 qsizetype dstBpl, qsizetype srcBpl)
{
    // A painted pixel is one line high at the machine's resolution.
    if (lines == 1)
        copyIntoMachineCellsShowing<Pixels, 1>(rows, viewCells, code, lines, dstBpl, srcBpl);
    else
        copyIntoMachineCellsShowing<Pixels, 0>(rows, viewCells, code, lines, dstBpl, srcBpl);
}

void drawMachineCellsOfCharacter(QImage &view, const QImage &panel, const ViewBuffer &viewCells,
                                 const LineFonts &lineFonts, quint8 code, const QRect &part)
{
    constexpr int MachineCell = CellSize / 2;
    // The machine pixels the part (in the panel's pixels) touches, widened to a span of 1, 2,
    // 4 or 8 so that each copy has a fixed size; the extra pixels are unchanged ones.
    const int top = part.top() / 2, lines = part.bottom() / 2 - top + 1;
    const int width = part.right() / 2 - part.left() / 2 + 1;
    const int span = width <= 1 ? 1 : width <= 2 ? 2 : width <= 4 ? 4 : MachineCell;
    const int left = qMin(part.left() / 2, MachineCell - span);
    uchar *dst = view.bits();
    const qsizetype dstBpl = view.bytesPerLine();
    const uchar *src = panel.constBits();
    const qsizetype srcBpl = panel.bytesPerLine();
    const qsizetype inCell = 2 * top * srcBpl + 2 * left * 4;
    const auto cellAt = [&](int index) {
        return src + (index / PanelColumns) * CellSize * srcBpl + (index % PanelColumns) * CellSize * 4 +
               inCell;
    };
    std::array<RowOfCells, ViewRows> rows;
    for (int r = 0; r < ViewRows; ++r) {
        const int fontBase = rowFontFirstCell(lineFonts, r);
        rows[size_t(r)] = {dst + (MachineCell * r + top) * dstBpl + left * 4,
                           cellAt(code + fontBase), cellAt((code ^ 128) + fontBase)};
    }
    if (span == 1)
        copyIntoMachineCellsShowing<1>(rows, viewCells, code, lines, dstBpl, srcBpl);
    else if (span == 2)
        copyIntoMachineCellsShowing<2>(rows, viewCells, code, lines, dstBpl, srcBpl);
    else if (span == 4)
        copyIntoMachineCellsShowing<4>(rows, viewCells, code, lines, dstBpl, srcBpl);
    else
        copyIntoMachineCellsShowing<MachineCell>(rows, viewCells, code, lines, dstBpl, srcBpl);
}

} // namespace

void drawViewCellsOfCharacter(QImage &view, const QImage &panel, const ViewBuffer &viewCells,
                    const LineFonts &lineFonts, quint16 selected, const QRect &area)
{
    const QRect part = area & WholeCell;
    if (part.isEmpty())
        return;
    const quint8 code = quint8(selected % 256);
    if (pixelSize(view) == 1) {
        drawMachineCellsOfCharacter(view, panel, viewCells, lineFonts, code, part);
        return;
    }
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
