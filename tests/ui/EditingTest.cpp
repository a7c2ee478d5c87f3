#include "CharMatrix.h"
#include "FontPanel.h"

#include "support/EditorFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace glyphor;

namespace {

QPoint cellPoint(int index)
{
    return cellCorner(index) + QPoint(5, 5);
}

QRgb reg(const TMainForm &e, int r)
{
    return e.document().palette[e.document().cpal[size_t(r)]];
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
        click(I_fn(e), cellPoint(index), button);
        EXPECT_EQ(e.editor().selected(), index);
        EXPECT_EQ(l_char(e)->text(), QString::fromLatin1(label));
        EXPECT_EQ(e.overlays().Shape1.rect, QRect(cellCorner(index) - QPoint(2, 2), QSize(20, 20)));
        EXPECT_EQ(e.megaCopy().range(), (TRect{index % 32, index / 32, index % 32, index / 32}));
    }
}

TEST_F(Selection, PointsOutsideThePanelAndLeftOfIt)
{
    TMainForm &e = start();
    e.editor().select(77);
    press(I_fn(e), QPoint(512, 4));
    press(I_fn(e), QPoint(4, 256));
    EXPECT_EQ(e.editor().selected(), 77);
    press(I_fn(e), QPoint(-12, 4));
    EXPECT_EQ(e.editor().selected(), 0);
    EXPECT_EQ(e.overlays().Shape1.rect.topLeft(), QPoint(-2, -2));
}

TEST_F(Selection, CommaAndFullStopWrapAroundAllCells)
{
    TMainForm &e = start();
    key(Qt::Key_Comma);
    EXPECT_EQ(e.editor().selected(), 511);
    EXPECT_EQ(l_char(e)->text(), QStringLiteral("Char: Font 2 $FF #255"));
    key(Qt::Key_Period);
    EXPECT_EQ(e.editor().selected(), 0);
    key(Qt::Key_Period);
    EXPECT_EQ(e.editor().selected(), 1);
}

using PixelEditor = EditorTest;

TEST_F(PixelEditor, TextModeWriteModes)
{
    TMainForm &e = start();
    e.editor().select(0); // the space: all clear
    const QPoint pixel(3 * 20 + 5, 2 * 20 + 5);
    click(i_ch(e), pixel);
    EXPECT_EQ(e.document().ft[2], 0x10);
    EXPECT_EQ(i_ch(e)->image().pixel(3 * 20 + 7, 2 * 20 + 7), reg(e, 0));
    EXPECT_EQ(i_ch(e)->image().pixel(3 * 20, 2 * 20), reg(e, 0)); // the dot takes the ink
    // Both cells of the character follow: ink in the normal, background in the inverse.
    EXPECT_EQ(I_fn(e)->image().pixel(6, 4), reg(e, 0));
    EXPECT_EQ(I_fn(e)->image().pixel(6, 64 + 4), reg(e, 1));
    click(i_ch(e), pixel);
    EXPECT_EQ(e.document().ft[2], 0x00);
    ComboBoxWriteMode(e)->setCurrentIndex(1); // Insert
    click(i_ch(e), pixel);
    click(i_ch(e), pixel);
    EXPECT_EQ(e.document().ft[2], 0x10);
    click(i_ch(e), pixel, Qt::RightButton);
    EXPECT_EQ(e.document().ft[2], 0x00);
    click(i_ch(e), pixel, Qt::MiddleButton);
    EXPECT_EQ(e.document().ft[2], 0x00);
}

TEST_F(PixelEditor, InverseCellEditsItsDataCharacter)
{
    TMainForm &e = start();
    e.editor().select(128);
    click(i_ch(e), QPoint(5, 5));
    EXPECT_EQ(e.document().ft[0], 0x80);
    EXPECT_EQ(i_ch(e)->image().pixel(10, 10), reg(e, 0));
    EXPECT_EQ(I_fn(e)->image().pixel(0, 0), reg(e, 0));
    EXPECT_EQ(I_fn(e)->image().pixel(0, 64), reg(e, 1));
}

TEST_F(PixelEditor, FourColourModePaintsTheActiveColour)
{
    TMainForm &e = start();
    b_gfx(e)->click();
    ASSERT_TRUE(e.document().gfx);
    e.editor().select(0);
    key(Qt::Key_2); // register 3 active: value 2
    EXPECT_EQ(e.pixelEditor().activeColor(), 3);
    const QPoint pixel(5, 5); // pixel 0 of row 0
    click(i_ch(e), pixel);
    EXPECT_EQ(e.document().ft[0], 0x80);
    EXPECT_EQ(i_ch(e)->image().pixel(20, 10), reg(e, 3));
    click(i_ch(e), pixel);
    EXPECT_EQ(e.document().ft[0], 0x00);
    changeDocument(e)->ft[0] = 0x40; // value 1
    click(i_ch(e), pixel);
    EXPECT_EQ(e.document().ft[0], 0x80);
    click(i_ch(e), pixel, Qt::RightButton);
    EXPECT_EQ(e.document().ft[0], 0x00);
}

TEST_F(PixelEditor, DragPaintsEachEnteredCellOnceAndStopsAtTheEdge)
{
    TMainForm &e = start();
    e.editor().select(0);
    const FontBuffer before = e.document().ft;
    press(i_ch(e), QPoint(5, 5));
    for (int x = 6; x < 200; x += 7)
        moveWithButton(i_ch(e), QPoint(x, 5), Qt::LeftButton);
    release(i_ch(e), QPoint(199, 5));
    EXPECT_EQ(e.document().ft[0], 0xFF);
    for (int i = 1; i < 2048; ++i)
        ASSERT_EQ(e.document().ft[size_t(i)], before[size_t(i)]) << i;
    // Ctrl+press paints one pixel and starts no stroke.
    press(i_ch(e), QPoint(5, 25), Qt::LeftButton, Qt::ControlModifier);
    moveWithButton(i_ch(e), QPoint(45, 25), Qt::LeftButton);
    release(i_ch(e), QPoint(45, 25));
    EXPECT_EQ(e.document().ft[1], 0x80);
}

using Transformations = EditorTest;

TEST_F(Transformations, KeysAndButtonsTransformTheSelectedCharacter)
{
    TMainForm &e = start();
    e.editor().select(33); // "A"
    const int o = 33 * 8;
    {
        FixtureChange d = changeDocument(e);
        std::fill_n(d->ft.begin() + o, 8, 0);
        d->ft[o] = 0xFF;
    }
    key(Qt::Key_R);
    EXPECT_EQ(e.document().ft[o + 1], 0x80);
    key(Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(e.document().ft[o], 0xFF);
    key(Qt::Key_M, Qt::ShiftModifier);
    EXPECT_EQ(e.document().ft[o + 7], 0xFF);
    b_shu(e)->click();
    EXPECT_EQ(e.document().ft[o + 6], 0xFF);
    key(Qt::Key_I);
    EXPECT_EQ(e.document().ft[o], 0xFF);
    EXPECT_EQ(e.document().ft[o + 6], 0x00);
    // The panel and the pixel editor follow.
    EXPECT_EQ(I_fn(e)->image().pixel(cellCorner(33)), reg(e, 0));
    EXPECT_EQ(i_ch(e)->image().pixel(10, 10), reg(e, 0));
    b_clr(e)->click();
    EXPECT_EQ(fontBytes(o, 8), QByteArray(8, '\0'));
    EXPECT_EQ(I_fn(e)->image().pixel(cellCorner(33)), reg(e, 1));
    EXPECT_TRUE(Undo_Font(e)->isEnabled());
}

TEST_F(Transformations, TextOnlyCommandsFollowTheMode)
{
    TMainForm &e = start();
    b_gfx(e)->click();
    EXPECT_FALSE(Rotate_left(e)->isEnabled());
    EXPECT_FALSE(b_rol(e)->isEnabled());
    EXPECT_FALSE(b_inv(e)->isEnabled());
    EXPECT_TRUE(b_hmir(e)->isEnabled());
    EXPECT_TRUE(b_colorSwitch(e)->isEnabled());
    // Invert refuses by itself in four-colour mode, with the alert.
    e.editor().select(33);
    const FontBuffer before = e.document().ft;
    e.pixelEditor().transform(Transform::Invert);
    EXPECT_EQ(e.document().ft, before);
    EXPECT_EQ(fake.beeps, 1);
    b_gfx(e)->click();
    EXPECT_TRUE(b_rol(e)->isEnabled());
    EXPECT_FALSE(b_colorSwitch(e)->isEnabled());
}
