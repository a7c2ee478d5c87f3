#include "FontPanel.h"

#include "support/EditorFixture.h"

#include <QCheckBox>
#include <QLabel>

namespace {

QPoint viewCell(int column, int row)
{
    return QPoint(16 * column + 5, 16 * row + 5);
}

// Whether a view cell shows exactly the font panel's cell `index`.
bool showsPanelCell(const TMainForm &e, int column, int row, int index)
{
    const QImage &view = e.i_view->image();
    const QImage &panel = e.I_fn->image();
    const QPoint from = CellCorner(index);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (view.pixel(16 * column + x, 16 * row + y) != panel.pixel(from.x() + x, from.y() + y))
                return false;
    return true;
}

} // namespace

using ViewEditing = EditorTest;

TEST_F(ViewEditing, LeftPressPlacesTheSelectedCodeShownInTheRowsFont)
{
    TMainForm &e = start();
    e.SelectCell(300); // font 2, character 44
    click(e.i_view, viewCell(1, 10));
    EXPECT_EQ(e.vw[size_t(ViewCell(1, 10))], 0x2C);
    EXPECT_TRUE(showsPanelCell(e, 1, 10, 44)); // a font-1 row shows font 1's glyph
    e.SelectCell(200);
    click(e.i_view, viewCell(2, 10));
    EXPECT_EQ(e.vw[size_t(ViewCell(2, 10))], 0xC8);
    EXPECT_TRUE(showsPanelCell(e, 2, 10, 200));
}

TEST_F(ViewEditing, RightPressPicksTheCellsCharacterFromItsRowsFont)
{
    TMainForm &e = start();
    e.chsline[12] = 2;
    e.vw[size_t(ViewCell(4, 12))] = 0xC1;
    click(e.i_view, viewCell(4, 12), Qt::RightButton);
    EXPECT_EQ(e.selectedCharacterIndex, 449);
    EXPECT_EQ(e.vw[size_t(ViewCell(4, 12))], 0xC1);
    moveWithButton(e.i_view, viewCell(4, 12) + QPoint(2, 2), Qt::NoButton);
    EXPECT_EQ(e.Label_char_view->text(), QStringLiteral("Char: Font 2 $C1 #193"));
    moveWithButton(e.i_view, viewCell(30, 20), Qt::NoButton);
    EXPECT_EQ(e.Label_char_view->text(), QStringLiteral("Char: Font 1 $00 #0"));
    EXPECT_TRUE(e.Shape2v.visible);
    EXPECT_EQ(e.Shape2v.rect, QRect(16 * 30 - 2, 16 * 20 - 2, 20, 20));
}

TEST_F(ViewEditing, StrokesFillEveryEnteredCellAndCtrlPlacesOne)
{
    TMainForm &e = start();
    e.SelectCell(33);
    press(e.i_view, viewCell(5, 15));
    for (int c = 6; c <= 9; ++c)
        moveWithButton(e.i_view, viewCell(c, 15), Qt::LeftButton);
    release(e.i_view, viewCell(9, 15));
    for (int c = 5; c <= 9; ++c)
        EXPECT_EQ(e.vw[size_t(ViewCell(c, 15))], 33) << c;
    EXPECT_EQ(e.vw[size_t(ViewCell(10, 15))], 0);

    press(e.i_view, viewCell(5, 16), Qt::LeftButton, Qt::ControlModifier);
    moveWithButton(e.i_view, viewCell(6, 16), Qt::LeftButton);
    release(e.i_view, viewCell(6, 16));
    EXPECT_EQ(e.vw[size_t(ViewCell(5, 16))], 33);
    EXPECT_EQ(e.vw[size_t(ViewCell(6, 16))], 0);
}

TEST_F(ViewEditing, LineFontStripAndClearView)
{
    TMainForm &e = start();
    e.vw[size_t(ViewCell(0, 5))] = 5;
    click(e.i_chset, QPoint(7, 5 * 16 + 3));
    EXPECT_EQ(e.chsline[5], 2);
    EXPECT_TRUE(showsPanelCell(e, 0, 5, 256 + 5));
    click(e.i_chset, QPoint(7, 5 * 16 + 3));
    EXPECT_EQ(e.chsline[5], 1);
    e.chsline[5] = 2;
    const TFontBuffer fonts = e.ft;
    e.b_clrviewClick(); // answered No
    EXPECT_EQ(e.vw[size_t(ViewCell(0, 5))], 5);
    fake.answers = {true};
    e.b_clrviewClick();
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("Clear view window?"));
    EXPECT_EQ(e.vw, TViewBuffer{});
    EXPECT_EQ(e.chsline[5], 1);
    EXPECT_EQ(e.ft, fonts);
}

TEST_F(ViewEditing, FortyBytesWidensTheWindow)
{
    TMainForm &e = start();
    EXPECT_EQ(e.GetActualViewWidth(), 32);
    EXPECT_EQ(e.width(), 1048);
    e.CheckBox40bytes->click();
    EXPECT_EQ(e.GetActualViewWidth(), 40);
    EXPECT_EQ(e.width(), 1176);
    e.CheckBox40bytes->click();
    EXPECT_EQ(e.width(), 1048);
}
