/*
 * Checks editing in the view: placing characters with the left button, picking them with the
 * right, strokes, the line font strip, clearing and the width switch. Each test starts a window,
 * sends it input and then reads the document; where the drawing matters, a helper compares the
 * cell's pixels with those of the font panel. Characters are numbered through both fonts, font 2
 * from 256 on, but a cell stores one byte, and the line font of its row decides which font draws
 * it.
 */
#include "FontPanel.h"

#include "support/EditorFixture.h"

#include <QCheckBox>
#include <QLabel>

using namespace glyphor;

namespace {

QPoint cellPoint(int column, int row)
{
    return QPoint(16 * column + 5, 16 * row + 5);
}

// Whether a view cell shows exactly the font panel's cell `index`.
bool showsPanelCell(const MainWindow &e, int column, int row, int index)
{
    const QImage &view = viewImage(e)->shownImage();
    const QImage &panel = panelImage(e)->image();
    const QPoint from = cellCorner(index);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (view.pixel(16 * column + x, 16 * row + y) !=
                panel.pixel(from.x() + x, from.y() + y))
                return false;
    return true;
}

} // namespace

using ViewEditing = EditorTest;

TEST_F(ViewEditing, LeftPressPlacesTheSelectedCodeShownInTheRowsFont)
{
    MainWindow &e = start();
    // The cell takes only the low byte of the selection: 300 - 256 = 44, which is $2C. The font
    // that was selected is dropped.
    e.editor().select(300); // font 2, character 44
    click(viewImage(e), cellPoint(1, 10));
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(1, 10))], 0x2C);
    EXPECT_TRUE(showsPanelCell(e, 1, 10, 44)); // a font-1 row shows font 1's glyph
    e.editor().select(200);
    click(viewImage(e), cellPoint(2, 10));
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(2, 10))], 0xC8);
    EXPECT_TRUE(showsPanelCell(e, 2, 10, 200));
}

TEST_F(ViewEditing, RightPressPicksTheCellsCharacterFromItsRowsFont)
{
    MainWindow &e = start();
    changeDocument(e)->lineFonts[12] = 2;
    changeDocument(e)->viewCells[size_t(viewCell(4, 12))] = 0xC1;
    click(viewImage(e), cellPoint(4, 12), Qt::RightButton);
    // Row 12 uses font 2, so the picked character is 256 + 193 = 449.
    EXPECT_EQ(e.editor().selected(), 449);
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(4, 12))], 0xC1);
    moveWithButton(viewImage(e), cellPoint(4, 12) + QPoint(2, 2), Qt::NoButton);
    EXPECT_EQ(viewCharacterLabel(e)->text(), QStringLiteral("Char: Font 2 $C1 #193"));
    moveWithButton(viewImage(e), cellPoint(30, 20), Qt::NoButton);
    EXPECT_EQ(viewCharacterLabel(e)->text(), QStringLiteral("Char: Font 1 $00 #0"));
    EXPECT_TRUE(e.overlays().viewPasteFrame.visible);
    // The frame lies 2 pixels outside the cell on each side: 480 - 2 = 478, 320 - 2 = 318, and 16
    // + 4 = 20.
    EXPECT_EQ(e.overlays().viewPasteFrame.rect, QRect(16 * 30 - 2, 16 * 20 - 2, 20, 20));
}

TEST_F(ViewEditing, StrokesFillEveryEnteredCellAndCtrlPlacesOne)
{
    MainWindow &e = start();
    e.editor().select(33);
    press(viewImage(e), cellPoint(5, 15));
    for (int c = 6; c <= 9; ++c)
        moveWithButton(viewImage(e), cellPoint(c, 15), Qt::LeftButton);
    release(viewImage(e), cellPoint(9, 15));
    for (int c = 5; c <= 9; ++c)
        EXPECT_EQ(e.document().viewCells[size_t(viewCell(c, 15))], 33) << c;
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(10, 15))], 0);

    // With Ctrl at the press, moving on with the button still down places nothing more.
    press(viewImage(e), cellPoint(5, 16), Qt::LeftButton, Qt::ControlModifier);
    moveWithButton(viewImage(e), cellPoint(6, 16), Qt::LeftButton);
    release(viewImage(e), cellPoint(6, 16));
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(5, 16))], 33);
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(6, 16))], 0);
}

TEST_F(ViewEditing, LineFontStripAndClearView)
{
    MainWindow &e = start();
    changeDocument(e)->viewCells[size_t(viewCell(0, 5))] = 5;
    // The point's y is 5 * 16 + 3 = 83, inside row 5. Each click switches the row between fonts 1
    // and 2.
    click(lineFontStrip(e), QPoint(7, 5 * 16 + 3));
    EXPECT_EQ(e.document().lineFonts[5], 2);
    EXPECT_TRUE(showsPanelCell(e, 0, 5, 256 + 5));
    click(lineFontStrip(e), QPoint(7, 5 * 16 + 3));
    EXPECT_EQ(e.document().lineFonts[5], 1);
    // The row gets font 2 again so that clearing has a line font to set back to 1.
    changeDocument(e)->lineFonts[5] = 2;
    const FontBuffer fonts = e.document().fonts;
    e.screenView().onClearViewClicked(); // answered No
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(0, 5))], 5);
    fake.answers = {true};
    e.screenView().onClearViewClicked();
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("Clear view window?"));
    EXPECT_EQ(e.document().viewCells, ViewBuffer{});
    EXPECT_EQ(e.document().lineFonts[5], 1);
    EXPECT_EQ(e.document().fonts, fonts);
}

TEST_F(ViewEditing, FortyBytesWidensTheWindow)
{
    MainWindow &e = start();
    EXPECT_EQ(e.document().viewWidth(), 32);
    EXPECT_EQ(e.width(), 1048);
    fortyColumnsBox(e)->click();
    EXPECT_EQ(e.document().viewWidth(), 40);
    // Eight more columns of 16 pixels add 128 to 1048.
    EXPECT_EQ(e.width(), 1176);
    fortyColumnsBox(e)->click();
    EXPECT_EQ(e.width(), 1048);
}
