#include "CharMatrix.h"
#include "FontPanel.h"

#include "support/EditorFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

QPoint cellPoint(int index)
{
    return CellCorner(index) + QPoint(5, 5);
}

QRgb reg(const TMainForm &e, int r)
{
    return e.palette[e.cpal[size_t(r)]];
}

} // namespace

using Selection = EditorTest;

TEST_F(Selection, ClickingACellSelectsItWithAnyButton)
{
    TMainForm &e = start();
    const std::tuple<int, Qt::MouseButton, const char *> cases[] = {
        {130, Qt::LeftButton, "Char: Font 1 $82 #130"},
        {300, Qt::RightButton, "Char: Font 2 $2C #44"},
        {200, Qt::MiddleButton, "Char: Font 1 $C8 #200"},
    };
    for (auto [index, button, label] : cases) {
        click(e.I_fn, cellPoint(index), button);
        EXPECT_EQ(e.selectedCharacterIndex, index);
        EXPECT_EQ(e.l_char->text(), QString::fromLatin1(label));
        EXPECT_EQ(e.Shape1.rect, QRect(CellCorner(index) - QPoint(2, 2), QSize(20, 20)));
        EXPECT_EQ(e.copyRange, (TRect{index % 32, index / 32, index % 32, index / 32}));
    }
}

TEST_F(Selection, PointsOutsideThePanelAndLeftOfIt)
{
    TMainForm &e = start();
    e.SelectCell(77);
    e.I_fnMouseDown(Qt::LeftButton, {}, 512, 4);
    e.I_fnMouseDown(Qt::LeftButton, {}, 4, 256);
    EXPECT_EQ(e.selectedCharacterIndex, 77);
    e.I_fnMouseDown(Qt::LeftButton, {}, -12, 4);
    EXPECT_EQ(e.selectedCharacterIndex, 0);
    EXPECT_EQ(e.Shape1.rect.topLeft(), QPoint(-2, -2));
}

TEST_F(Selection, CommaAndFullStopWrapAroundAllCells)
{
    TMainForm &e = start();
    key(Qt::Key_Comma);
    EXPECT_EQ(e.selectedCharacterIndex, 511);
    EXPECT_EQ(e.l_char->text(), QStringLiteral("Char: Font 2 $FF #255"));
    key(Qt::Key_Period);
    EXPECT_EQ(e.selectedCharacterIndex, 0);
    key(Qt::Key_Period);
    EXPECT_EQ(e.selectedCharacterIndex, 1);
}

using PixelEditor = EditorTest;

TEST_F(PixelEditor, TextModeWriteModes)
{
    TMainForm &e = start();
    e.SelectCell(0); // the space: all clear
    const QPoint pixel(3 * 20 + 5, 2 * 20 + 5);
    click(e.i_ch, pixel);
    EXPECT_EQ(e.ft[2], 0x10);
    EXPECT_EQ(e.i_ch->image().pixel(3 * 20 + 7, 2 * 20 + 7), reg(e, 0));
    EXPECT_EQ(e.i_ch->image().pixel(3 * 20, 2 * 20), reg(e, 0)); // the dot takes the ink
    // Both cells of the character follow: ink in the normal, background in the inverse.
    EXPECT_EQ(e.I_fn->image().pixel(6, 4), reg(e, 0));
    EXPECT_EQ(e.I_fn->image().pixel(6, 64 + 4), reg(e, 1));
    click(e.i_ch, pixel);
    EXPECT_EQ(e.ft[2], 0x00);
    e.ComboBoxWriteMode->setCurrentIndex(1); // Insert
    click(e.i_ch, pixel);
    click(e.i_ch, pixel);
    EXPECT_EQ(e.ft[2], 0x10);
    click(e.i_ch, pixel, Qt::RightButton);
    EXPECT_EQ(e.ft[2], 0x00);
    click(e.i_ch, pixel, Qt::MiddleButton);
    EXPECT_EQ(e.ft[2], 0x00);
}

TEST_F(PixelEditor, InverseCellEditsItsDataCharacter)
{
    TMainForm &e = start();
    e.SelectCell(128);
    click(e.i_ch, QPoint(5, 5));
    EXPECT_EQ(e.ft[0], 0x80);
    EXPECT_EQ(e.i_ch->image().pixel(10, 10), reg(e, 0));
    EXPECT_EQ(e.I_fn->image().pixel(0, 0), reg(e, 0));
    EXPECT_EQ(e.I_fn->image().pixel(0, 64), reg(e, 1));
}

TEST_F(PixelEditor, FourColourModePaintsTheActiveColour)
{
    TMainForm &e = start();
    e.b_gfx->click();
    ASSERT_TRUE(e.gfx);
    e.SelectCell(0);
    key(Qt::Key_2); // register 3 active: value 2
    EXPECT_EQ(e.ac, 3);
    const QPoint pixel(5, 5); // pixel 0 of row 0
    click(e.i_ch, pixel);
    EXPECT_EQ(e.ft[0], 0x80);
    EXPECT_EQ(e.i_ch->image().pixel(20, 10), reg(e, 3));
    click(e.i_ch, pixel);
    EXPECT_EQ(e.ft[0], 0x00);
    e.ft[0] = 0x40; // value 1
    click(e.i_ch, pixel);
    EXPECT_EQ(e.ft[0], 0x80);
    click(e.i_ch, pixel, Qt::RightButton);
    EXPECT_EQ(e.ft[0], 0x00);
}

TEST_F(PixelEditor, DragPaintsEachEnteredCellOnceAndStopsAtTheEdge)
{
    TMainForm &e = start();
    e.SelectCell(0);
    const TFontBuffer before = e.ft;
    press(e.i_ch, QPoint(5, 5));
    for (int x = 6; x < 200; x += 7)
        moveWithButton(e.i_ch, QPoint(x, 5), Qt::LeftButton);
    release(e.i_ch, QPoint(199, 5));
    EXPECT_EQ(e.ft[0], 0xFF);
    for (int i = 1; i < 2048; ++i)
        ASSERT_EQ(e.ft[size_t(i)], before[size_t(i)]) << i;
    // Ctrl+press paints one pixel and starts no stroke.
    press(e.i_ch, QPoint(5, 25), Qt::LeftButton, Qt::ControlModifier);
    moveWithButton(e.i_ch, QPoint(45, 25), Qt::LeftButton);
    release(e.i_ch, QPoint(45, 25));
    EXPECT_EQ(e.ft[1], 0x80);
}

using Transformations = EditorTest;

TEST_F(Transformations, KeysAndButtonsTransformTheSelectedCharacter)
{
    TMainForm &e = start();
    e.SelectCell(33); // "A"
    const int o = 33 * 8;
    std::fill_n(e.ft.begin() + o, 8, 0);
    e.ft[o] = 0xFF;
    key(Qt::Key_R);
    EXPECT_EQ(e.ft[o + 1], 0x80);
    key(Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(e.ft[o], 0xFF);
    key(Qt::Key_M, Qt::ShiftModifier);
    EXPECT_EQ(e.ft[o + 7], 0xFF);
    e.b_shu->click();
    EXPECT_EQ(e.ft[o + 6], 0xFF);
    key(Qt::Key_I);
    EXPECT_EQ(e.ft[o], 0xFF);
    EXPECT_EQ(e.ft[o + 6], 0x00);
    // The panel and the pixel editor follow.
    EXPECT_EQ(e.I_fn->image().pixel(CellCorner(33)), reg(e, 0));
    EXPECT_EQ(e.i_ch->image().pixel(10, 10), reg(e, 0));
    e.b_clr->click();
    EXPECT_EQ(fontBytes(o, 8), QByteArray(8, '\0'));
    EXPECT_EQ(e.I_fn->image().pixel(CellCorner(33)), reg(e, 1));
    EXPECT_TRUE(e.Undo_Font->isEnabled());
}

TEST_F(Transformations, TextOnlyCommandsFollowTheMode)
{
    TMainForm &e = start();
    e.b_gfx->click();
    EXPECT_FALSE(e.Rotate_left->isEnabled());
    EXPECT_FALSE(e.b_rol->isEnabled());
    EXPECT_FALSE(e.b_inv->isEnabled());
    EXPECT_TRUE(e.b_hmir->isEnabled());
    EXPECT_TRUE(e.b_colorSwitch->isEnabled());
    // Invert refuses by itself in four-colour mode, with the alert.
    e.SelectCell(33);
    const TFontBuffer before = e.ft;
    e.b_invClick();
    EXPECT_EQ(e.ft, before);
    EXPECT_EQ(fake.beeps, 1);
    e.b_gfx->click();
    EXPECT_TRUE(e.b_rol->isEnabled());
    EXPECT_FALSE(e.b_colorSwitch->isEnabled());
}
