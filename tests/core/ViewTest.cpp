#include "View.h"
#include "ViewRender.h"

#include "FontPanel.h"
#include "support/PixelGrid.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace glyphor;

namespace {

// A panel whose every cell is a different flat colour, so copied cells can be traced.
QImage tracePanel()
{
    QImage panel = newPanelImage();
    for (int i = 0; i < 512; ++i) {
        // The index is split over red and green because it passes 255: cell 389 gets red 1 and
        // green 133. The constant blue of 7 marks a panel pixel.
        const QPoint p = cellCorner(i);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                panel.setPixel(p.x() + x, p.y() + y, qRgb(i / 256, i % 256, 7));
    }
    return panel;
}

// Reverses the colours of tracePanel from one pixel inside the cell, enough since the cells are
// flat: red 1 and green 133 give 389. Another blue, such as the 255 of a white fill, gives -1.
int cellSource(const QImage &view, int c, int r)
{
    const QRgb px = view.pixel(16 * c + 5, 16 * r + 9);
    if (qBlue(px) != 7)
        return -1;
    return qRed(px) * 256 + qGreen(px);
}

} // namespace

TEST(View, CellsAreColumnMajor)
{
    EXPECT_EQ(viewCell(0, 0), 0);
    EXPECT_EQ(viewCell(0, 25), 25);
    // A column holds 26 rows, so the index is 26 * c + r, and the last cell is 26 * 39 + 25 =
    // 1039.
    EXPECT_EQ(viewCell(1, 0), 26);
    EXPECT_EQ(viewCell(39, 25), 1039);
}

TEST(View, DefaultViewWritesThePangramAndFontOneLines)
{
    ViewBuffer viewCells;
    viewCells.fill(0xAA);
    LineFonts lines;
    lines.fill(2);
    writeStartingView(viewCells, lines);
    EXPECT_EQ(viewCells[size_t(viewCell(3, 2))], 0x34);  // T
    EXPECT_EQ(viewCells[size_t(viewCell(27, 2))], 0x73); // s
    EXPECT_EQ(viewCells[size_t(viewCell(7, 3))], 0x6F);  // o
    EXPECT_EQ(viewCells[size_t(viewCell(23, 3))], 0x67); // g
    EXPECT_EQ(viewCells[size_t(viewCell(2, 2))], 0xAA);  // untouched
    EXPECT_EQ(viewCells[size_t(viewCell(24, 3))], 0xAA);
    EXPECT_EQ(viewCells[size_t(viewCell(0, 0))], 0xAA);
    for (quint8 l : lines)
        EXPECT_EQ(l, 1);
}

TEST(View, RedrawCopiesEachCellFromItsRowsFont)
{
    const QImage panel = tracePanel();
    ViewBuffer viewCells{};
    LineFonts lines;
    lines.fill(1);
    viewCells[size_t(viewCell(0, 0))] = 0x85;
    viewCells[size_t(viewCell(1, 1))] = 0x85;
    viewCells[size_t(viewCell(39, 25))] = 0x41;
    viewCells[size_t(viewCell(2, 2))] = 0x41;
    lines[1] = 2;
    lines[2] = 7; // damaged value: the full redraw uses font 1
    QImage view = newViewImage();
    drawView(view, panel, viewCells, lines);
    EXPECT_EQ(cellSource(view, 0, 0), 0x85);
    EXPECT_EQ(cellSource(view, 1, 1), 0x85 + 256); // panel column 5, row 12
    EXPECT_EQ(cellSource(view, 39, 25), 0x41);
    EXPECT_EQ(cellSource(view, 2, 2), 0x41);
    EXPECT_EQ(cellSource(view, 5, 5), 0);
}

TEST(View, RedrawCharTouchesOnlyTheSelectedCodeAndItsInverse)
{
    const QImage panel = tracePanel();
    ViewBuffer viewCells{};
    LineFonts lines;
    lines.fill(1);
    lines[3] = 2;
    lines[4] = 7; // damaged value: font 1, as in the full redraw
    viewCells[size_t(viewCell(0, 0))] = 0x41;
    viewCells[size_t(viewCell(1, 0))] = 0xC1;
    viewCells[size_t(viewCell(2, 3))] = 0x41;
    viewCells[size_t(viewCell(3, 4))] = 0xC1;
    viewCells[size_t(viewCell(4, 0))] = 0x42;
    QImage view = newViewImage();
    view.fill(Qt::white);
    // The font half of the selected index doesn't limit the redraw: each row still draws from its
    // own font. 0xC1 is 0x41 with the inverse bit 0x80 set, so it is redrawn too; 0x42 is not.
    drawViewCellsOfCharacter(view, panel, viewCells, lines, 0x41 + 256); // font 2's character selected
    EXPECT_EQ(cellSource(view, 0, 0), 0x41);            // font-1 row shows font 1's image
    EXPECT_EQ(cellSource(view, 1, 0), 0xC1);
    EXPECT_EQ(cellSource(view, 2, 3), 0x41 + 256);
    EXPECT_EQ(cellSource(view, 3, 4), 0xC1);
    EXPECT_EQ(cellSource(view, 4, 0), -1);
    EXPECT_EQ(cellSource(view, 5, 5), -1);
}

TEST(View, RedrawCharCopiesOnlyTheNamedPartInEveryRow)
{
    const QImage panel = tracePanel();
    ViewBuffer viewCells{};
    LineFonts lines;
    lines.fill(1);
    lines[1] = 7;
    viewCells[size_t(viewCell(0, 0))] = 0x41;
    viewCells[size_t(viewCell(0, 1))] = 0x41;
    QImage view = newViewImage();
    view.fill(Qt::white);
    drawViewCellsOfCharacter(view, panel, viewCells, lines, 0x41, QRect(2, 4, 2, 2));
    const QPoint from = cellCorner(0x41);
    for (const int row : {0, 1}) {
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const QRgb shown = view.pixel(x, 16 * row + y);
                if (x >= 2 && x < 4 && y >= 4 && y < 6) {
                    EXPECT_EQ(shown, panel.pixel(from + QPoint(x, y))) << x << "," << y;
                } else if (y < 4 || y >= 6) {
                    EXPECT_EQ(shown, qRgb(255, 255, 255)) << x << "," << y;
                }
            }
        }
    }
}

// Both redraws draw a row of any line value from the same font, as the machine does: 2 is
// font 2, every other value font 1.
TEST(View, EveryLineValueIsDrawnInTheSameFontByBothRedraws)
{
    const QImage before = tracePanel();
    // The selected character changed in both fonts, normal and inverse.
    QImage after = before;
    // Normal and inverse code in each font. Halving the index gives reds 32, 96, 160 and 224, so a
    // wrong font or code shows, and green and blue reveal a shifted copy.
    for (const int index : {0x41, 0xC1, 0x141, 0x1C1})
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                after.setPixel(cellCorner(index) + QPoint(x, y), qRgb(index / 2, x * 16, y * 16));
    ViewBuffer viewCells{};
    LineFonts lines;
    const quint8 values[] = {0, 1, 2, 3, 6, 127, 128, 255};
    for (size_t r = 0; r < lines.size(); ++r) {
        lines[r] = values[r % std::size(values)];
        viewCells[size_t(viewCell(int(r), int(r)))] = r % 2 ? 0x41 : 0xC1;
    }
    QImage view = newViewImage();
    drawView(view, before, viewCells, lines);
    // Only cells of the selected character differ between the panels, so redrawing those over the
    // old view must give the same image as drawing everything from the new panel.
    drawViewCellsOfCharacter(view, after, viewCells, lines, 0x41);
    QImage whole = newViewImage();
    drawView(whole, after, viewCells, lines);
    for (int r = 0; r < ViewRows; ++r)
        EXPECT_EQ(view.copy(0, 16 * r, ViewWidth, 16), whole.copy(0, 16 * r, ViewWidth, 16))
            << "line value " << int(lines[size_t(r)]);
}

TEST(View, PlacementTestsUseTheBlockExtent)
{
    const InclusiveRect block{3, 2, 5, 4}; // 3 x 3 cells
    // A position is rounded down to its cell before the extent counts: 479 / 16 is 29, and 29 + 3
    // just reaches the panel's 32 columns, while 480 gives 33. In the view, 607 gives 37 + 3 = 40
    // columns and 383 gives 23 + 3 = 26 rows.
    EXPECT_TRUE(blockFitsInPanel(479, 223, block));
    EXPECT_FALSE(blockFitsInPanel(480, 0, block));
    EXPECT_FALSE(blockFitsInPanel(0, 224, block));
    EXPECT_TRUE(blockFitsInView(607, 383, block));
    EXPECT_FALSE(blockFitsInView(608, 0, block));
    EXPECT_FALSE(blockFitsInView(0, 384, block));
    const InclusiveRect one{};
    EXPECT_TRUE(blockFitsInView(639, 415, one));
    EXPECT_FALSE(blockFitsInView(640, 0, one));
    const InclusiveRect twoWide{0, 0, 1, 1};
    EXPECT_FALSE(blockFitsInPanel(31 * 16, 0, twoWide));
    EXPECT_TRUE(blockFitsInPanel(30 * 16 + 15, 0, twoWide));
}

TEST(View, ACellShowsItsCodeInItsRowsFont)
{
    // A row's line font entry, a code in it, and what the cell shows: its panel cell, the
    // first of its bytes, and the entry a switch of the row's font leaves.
    struct Case
    {
        quint8 entry, code;
        int panelCell, firstByte;
        quint8 switched;
    };
    const Case cases[] = {
        {1, 0x01, 0x01, 0x01 * 8, 2},
        {1, 0x81, 0x81, 0x01 * 8, 2},  // inverse: the normal character's bytes
        {2, 0x7F, 256 + 0x7F, 1024 + 0x7F * 8, 1},
        {2, 0x81, 256 + 0x81, 1024 + 0x01 * 8, 1},
        {7, 0x81, 0x81, 0x01 * 8, 2}, // any value but 2 is font 1
        {0, 0x40, 0x40, 0x40 * 8, 2},
    };
    for (const Case &c : cases) {
        ViewBuffer viewCells{};
        LineFonts lines{};
        viewCells[size_t(viewCell(5, 3))] = c.code;
        lines[3] = c.entry;
        SCOPED_TRACE(testing::Message() << "entry " << int(c.entry) << ", code " << int(c.code));
        EXPECT_EQ(shownPanelCell(viewCells, lines, 5, 3), c.panelCell);
        EXPECT_EQ(shownCharacterOffset(viewCells, lines, 5, 3), c.firstByte);
        EXPECT_EQ(switchedLineFont(lines, 3), c.switched);
    }
}

// The editor keeps the view at the machine's resolution; every redraw there shows what the
// same redraw shows at the shown size, one pixel for each 2 x 2 block.
TEST(View, TheMachineResolutionViewIsTheShownViewHalved)
{
    // Every 2 x 2 block of the panel its own colour, as the panel draws the machine's pixels.
    const auto blocks = [](int seed) {
        QImage panel = newPanelImage();
        for (int y = 0; y < PanelHeight; ++y)
            for (int x = 0; x < PanelWidth; ++x)
                panel.setPixel(x, y, qRgb(x / 2 + seed, y / 2, (x / 2 * 7 + y / 2 * 13 + seed) % 256));
        return panel;
    };
    const auto halvesAgree = [](const QImage &machine, const QImage &shown) {
        for (int y = 0; y < MachineViewHeight; ++y)
            for (int x = 0; x < MachineViewWidth; ++x)
                if (machine.pixel(x, y) != shown.pixel(2 * x, 2 * y))
                    return false;
        return true;
    };
    ViewBuffer viewCells;
    LineFonts lines;
    for (int i = 0; i < int(viewCells.size()); ++i)
        viewCells[size_t(i)] = quint8(i % 3 == 0 ? 0x41 : i % 3 == 1 ? 0xC1 : i * 7);
    for (int r = 0; r < ViewRows; ++r)
        lines[size_t(r)] = quint8(r % 3);
    QImage panel = blocks(0);
    QImage machine = newMachineViewImage(), shown = newViewImage();
    drawView(machine, panel, viewCells, lines);
    drawView(shown, panel, viewCells, lines);
    ASSERT_TRUE(halvesAgree(machine, shown));

    // Parts of a cell in the panel's pixels that change in the selected character and its
    // inverse, in both fonts: a text pixel, a four-colour pixel, odd edges, a whole line and
    // the whole cell.
    const QRect parts[] = {QRect(2, 4, 2, 2), QRect(12, 14, 4, 2), QRect(3, 5, 3, 5),
                           QRect(0, 8, 16, 2), WholeCell};
    int seed = 0;
    for (const QRect &part : parts) {
        const QImage changed = blocks(++seed * 40);
        for (const int index : {0x41, 0xC1, 0x141, 0x1C1})
            for (int y = part.top(); y <= part.bottom(); ++y)
                for (int x = part.left(); x <= part.right(); ++x)
                    panel.setPixel(cellCorner(index) + QPoint(x, y),
                                   changed.pixel(cellCorner(index) + QPoint(x, y)));
        for (const quint16 selected : {quint16(0x41), quint16(0x141)}) {
            drawViewCellsOfCharacter(machine, panel, viewCells, lines, selected, part);
            drawViewCellsOfCharacter(shown, panel, viewCells, lines, selected, part);
            EXPECT_TRUE(halvesAgree(machine, shown)) << part.x() << "," << part.y() << " " << selected;
        }
    }
    panel = blocks(200);
    drawViewCells(machine, panel, viewCells, lines, QRect(3, 2, 5, 7));
    drawViewCells(shown, panel, viewCells, lines, QRect(3, 2, 5, 7));
    EXPECT_TRUE(halvesAgree(machine, shown));
}
