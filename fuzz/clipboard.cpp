// Clipboard blocks: the reader, the editor's paste preview, the one-character paste and both
// block pastes at every target cell (see Targets), and the copies, their previews and the
// placement tests under any blockRange.
// Input: four signed bytes first column, first row, last column, last row, one mode byte (bit 0:
// text mode preview), then the clipboard text in UTF-8.
#include "BlockPreview.h"
#include "FuzzSupport.h"
#include "ViewRender.h"

#include "BlockPaste.h"
#include "ClipboardBlock.h"
#include "Document.h"
#include "FontPanel.h"
#include "View.h"

#include <QImage>

#include <algorithm>
#include <vector>

using namespace glyphor;

namespace {

constexpr int HeaderBytes = 5;
constexpr int PreviewSide = 64; // cells, as the editor caps its preview

bool isHex(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    return u <= '9' ? u - '0' : (u | 0x20) - 'a' + 10;
}

// The values of the first `count` digit pairs, or nothing when one of them is missing or
// not hexadecimal; a pair cut short by the end reads its one digit.
bool Pairs(const QString &text, qint64 count, std::vector<quint8> &values)
{
    values.clear();
    if (count <= 0)
        return true;
    if (count > (text.size() + 1) / 2)
        return false;
    for (qint64 k = 0; k < count; ++k) {
        const qsizetype at = qsizetype(2 * k);
        int v = 0;
        for (qsizetype i = at; i < std::min(at + 2, text.size()); ++i) {
            if (!isHex(text[i]))
                return false;
            v = v * 16 + hexValue(text[i]);
        }
        values.push_back(quint8(v));
    }
    return true;
}

qint64 Cells(const ClipboardBlock &b)
{
    return b.width > 0 && b.height > 0 ? qint64(b.width) * b.height : 0;
}

// A claim the texts cannot hold fails before any pair is read.
bool Holds(const QString &text, qint64 cells, int pairsPerCell)
{
    return cells <= (text.size() + 1) / 2 / pairsPerCell;
}

// Target positions along an axis of `size` cells for a block `extent` cells long. Small
// blocks try every position, one cell beyond each edge included. Larger ones, whose check
// costs a pass over the text per paste, try each position where the clipping differs:
// around both edges and where the block's end meets them; the others are translations of
// these.
std::vector<int> Targets(int size, int extent, bool everyCell)
{
    std::vector<int> at;
    for (int t = -1; t <= size; ++t) {
        const bool edge = t <= 1 || t >= size - 2 ||
                          std::abs(qint64(t) - (qint64(size) - extent)) <= 1 || t == size / 2;
        if (everyCell || edge)
            at.push_back(t);
    }
    return at;
}

// Up to this many cells a paste is tried at every target cell.
constexpr qint64 EveryCellLimit = 16;

// A document the pastes land in, with colours told apart.
struct Fixture : glyphor::Document
{
    RegisterColours colours;
    Fixture()
    {
        FillPattern(fonts, 3);
        FillPattern(viewCells, 4);
        // Damaged files can leave any line font; only 2 means font 2.
        for (size_t r = 0; r < lineFonts.size(); ++r)
            lineFonts[r] = quint8(r % 5 == 4 ? 255 : r % 4);
        for (size_t k = 0; k < colours.size(); ++k)
            colours[k] = qRgb(10 + int(k), 20 + int(k), 30 + int(k));
    }
};

const Fixture &baseDocument()
{
    static const Fixture f;
    return f;
}

// Whether digit pair `pair` of a text reads: present, hexadecimal, cut short only by the end.
bool PairReads(const QString &text, qint64 pair)
{
    const qint64 at = 2 * pair;
    if (at >= text.size())
        return false;
    for (qint64 i = at; i < std::min<qint64>(at + 2, text.size()); ++i)
        if (!isHex(text[qsizetype(i)]))
            return false;
    return true;
}

// The editor's paste preview: only the cells it shows need to read.
void checkPreview(const ClipboardBlock &block, bool textMode)
{
    const int columns = std::clamp(block.width, 0, PreviewSide);
    const int rows = std::clamp(block.height, 0, PreviewSide);
    bool expected = true;
    for (int r = 0; r < rows && expected; ++r) {
        for (int c = 0; c < columns && expected; ++c) {
            const qint64 k = qint64(r) * block.width + c;
            expected = PairReads(block.chars, k);
            for (int q = 0; q < 8 && expected; ++q)
                expected = PairReads(block.data, 8 * k + q);
        }
    }
    QImage picture(3, 5, QImage::Format_RGB32);
    QString error;
    const bool ok = drawBlockPreview(picture, block, baseDocument().colours, textMode, &error);
    FUZZ_CHECK(ok == expected);
    FUZZ_CHECK(ok == error.isEmpty());
    const bool empty = columns == 0 || rows == 0;
    FUZZ_CHECK(picture.size() == (empty ? QSize(0, 0) : QSize(16 * columns, 16 * rows)));
    if (!ok)
        return;
    // Every cell is painted whole, in register colours only.
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            FUZZ_CHECK(std::find(baseDocument().colours.begin(), baseDocument().colours.end(),
                                 line[x]) != baseDocument().colours.end());
    }
}

// The view of the fixture's cells, as the editor draws it in either mode.
const QImage &BaseView(bool fourColour)
{
    static const auto draw = [](bool fourColour) {
        QImage panel = newPanelImage();
        drawFontPanel(panel, baseDocument().fonts, baseDocument().colours, fourColour);
        QImage view = newViewImage();
        drawView(view, panel, baseDocument().viewCells, baseDocument().lineFonts);
        return view;
    };
    static const QImage text = draw(false), four = draw(true);
    return fourColour ? four : text;
}

// A block copied from the view previews as the view shows those cells.
void checkViewPreview(const ClipboardBlock &b, const InclusiveRect &from)
{
    for (const bool fourColour : {false, true}) {
        QImage preview;
        FUZZ_CHECK(drawBlockPreview(preview, b, baseDocument().colours, !fourColour, nullptr));
        const QImage &view = BaseView(fourColour);
        for (int y = 0; y < preview.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(preview.constScanLine(y));
            const QRgb *shown =
                reinterpret_cast<const QRgb *>(view.constScanLine(16 * from.firstRow + y)) +
                16 * from.firstColumn;
            FUZZ_CHECK(std::equal(line, line + preview.width(), shown));
        }
    }
}

void checkCharacterPaste(const ClipboardBlock &block)
{
    std::vector<quint8> glyph;
    const bool expected = Pairs(block.data, 8, glyph);
    for (quint16 selected : {0, 130, 300, 511}) {
        FontBuffer fonts = baseDocument().fonts;
        FUZZ_CHECK(pasteCharacter(fonts, selected, block).ok() == expected);
        FontBuffer want = baseDocument().fonts;
        if (expected)
            std::copy(glyph.begin(), glyph.end(), want.begin() + characterOffset(selected));
        FUZZ_CHECK(fonts == want);
    }
}

void checkFontPaste(const ClipboardBlock &block)
{
    const qint64 cells = Cells(block);
    std::vector<quint8> glyphs;
    const bool expected = Holds(block.data, cells, 8) && Pairs(block.data, cells * 8, glyphs);
    const bool everyCell = cells <= EveryCellLimit;
    for (int ty : Targets(16, block.height, everyCell)) {
        for (int tx : Targets(32, block.width, everyCell)) {
            FontBuffer fonts = baseDocument().fonts;
            quint16 selected = 77;
            const glyphor::Result<std::vector<quint16>> r =
                pasteBlockToFont(fonts, block, QPoint(tx, ty), selected);
            FUZZ_CHECK(r.ok() == expected);
            if (!r) {
                FUZZ_CHECK(fonts == baseDocument().fonts && selected == 77);
                FUZZ_CHECK(!r.error().text.isEmpty());
                continue;
            }
            // Only the bytes under the block's cells inside the panel, in paste order.
            FontBuffer want = baseDocument().fonts;
            std::vector<quint16> written;
            if (cells > 0) {
                for (int i = std::max(0, -ty); i < std::min(block.height, 16 - ty); ++i) {
                    for (int j = std::max(0, -tx); j < std::min(block.width, 32 - tx); ++j) {
                        const auto index = quint16((ty + i) * 32 + tx + j);
                        const size_t k = size_t((qint64(i) * block.width + j) * 8);
                        std::copy_n(glyphs.begin() + qsizetype(k), 8,
                                    want.begin() + characterOffset(index));
                        written.push_back(index);
                    }
                }
            }
            FUZZ_CHECK(fonts == want);
            FUZZ_CHECK(r.value() == written);
            FUZZ_CHECK(selected == (written.empty() ? 77 : written.back()));
            FUZZ_CHECK(selected < CellCount);
        }
    }
}

void checkViewPaste(const ClipboardBlock &block)
{
    const qint64 cells = Cells(block);
    std::vector<quint8> codes;
    const bool expected = Holds(block.chars, cells, 1) && Pairs(block.chars, cells, codes);
    const bool everyCell = cells <= EveryCellLimit;
    for (int ty : Targets(ViewRows, block.height, everyCell)) {
        for (int tx : Targets(ViewColumns, block.width, everyCell)) {
            ViewBuffer viewCells = baseDocument().viewCells;
            const glyphor::Status pasted = pasteBlockToView(viewCells, block, QPoint(tx, ty));
            FUZZ_CHECK(pasted.ok() == expected);
            ViewBuffer want = baseDocument().viewCells;
            if (expected && cells > 0) {
                for (int i = std::max(0, -ty); i < std::min(block.height, ViewRows - ty); ++i)
                    for (int j = std::max(0, -tx); j < std::min(block.width, ViewColumns - tx); ++j)
                        want[size_t(viewCell(tx + j, ty + i))] =
                            codes[size_t(qint64(i) * block.width + j)];
            }
            FUZZ_CHECK(viewCells == want);
            FUZZ_CHECK(expected || !pasted.error().text.isEmpty());
        }
    }
}

// A copied block reads back as written and, pasted where it came from, changes nothing.
void checkCopies(const InclusiveRect &range)
{
    struct Area
    {
        int columns, rows;
        bool panel;
    };
    for (const Area area : {Area{32, 16, true}, Area{ViewColumns, ViewRows, false}}) {
        const ClipboardBlock b =
            area.panel ? clipboardBlockFromPanel(baseDocument().fonts, range)
                       : clipboardBlockFromView(baseDocument().fonts, baseDocument().viewCells, baseDocument().lineFonts, range);
        const InclusiveRect c = clipRange(range, area.columns, area.rows);
        if (c.lastColumn < c.firstColumn || c.lastRow < c.firstRow) {
            FUZZ_CHECK(b == ClipboardBlock{});
            continue;
        }
        FUZZ_CHECK(b.width == c.lastColumn - c.firstColumn + 1 &&
                   b.height == c.lastRow - c.firstRow + 1);
        FUZZ_CHECK(b.chars.size() == 2 * Cells(b) && b.data.size() == 16 * Cells(b));
        const glyphor::Result<ClipboardBlock> back = readClipboardBlock(writeClipboardBlock(b));
        FUZZ_CHECK(back && back.value() == b);
        if (area.panel) {
            FontBuffer fonts = baseDocument().fonts;
            quint16 selected = 0;
            const glyphor::Result<std::vector<quint16>> r =
                pasteBlockToFont(fonts, b, QPoint(c.firstColumn, c.firstRow), selected);
            FUZZ_CHECK(r && qint64(r->size()) == Cells(b) && fonts == baseDocument().fonts);
        } else {
            ViewBuffer viewCells = baseDocument().viewCells;
            FUZZ_CHECK(pasteBlockToView(viewCells, b, QPoint(c.firstColumn, c.firstRow)));
            FUZZ_CHECK(viewCells == baseDocument().viewCells);
            checkViewPreview(b, c);
        }
    }
    // The placement tests accept exactly the cells where the range's extent fits.
    const qint64 w = qint64(range.lastColumn) - range.firstColumn + 1;
    const qint64 h = qint64(range.lastRow) - range.firstRow + 1;
    for (int ty = 0; ty < ViewRows; ++ty) {
        for (int tx = 0; tx < ViewColumns; ++tx) {
            for (const QPoint d : {QPoint(0, 0), QPoint(15, 15)}) {
                const int x = 16 * tx + d.x(), y = 16 * ty + d.y();
                FUZZ_CHECK(blockFitsInView(x, y, range) ==
                           (tx + w <= ViewColumns && ty + h <= ViewRows));
                if (tx < 32 && ty < 16)
                    FUZZ_CHECK(blockFitsInPanel(x, y, range) == (tx + w <= 32 && ty + h <= 16));
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < HeaderBytes)
        return 0;
    const InclusiveRect range{int8_t(data[0]), int8_t(data[1]), int8_t(data[2]), int8_t(data[3])};
    const bool textMode = data[4] & 1;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + HeaderBytes,
                                           qsizetype(size - HeaderBytes));
    checkCopies(range);

    const glyphor::Result<ClipboardBlock> read = readClipboardBlock(text);
    if (!read) {
        FUZZ_CHECK(read.error().text == QLatin1String("Clipboard data parsing error"));
        return 0;
    }
    const ClipboardBlock &block = read.value();
    const glyphor::Result<ClipboardBlock> back = readClipboardBlock(writeClipboardBlock(block));
    FUZZ_CHECK(back && back.value() == block);
    checkPreview(block, textMode);
    checkCharacterPaste(block);
    checkFontPaste(block);
    checkViewPaste(block);
    return 0;
}
