#include "AtariColorSelector.h"
#include "FontPanel.h"

#include "support/EditorFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using Colors = EditorTest;

TEST_F(Colors, KeysSwapTheActiveColourWithASwatch)
{
    TMainForm &e = start();
    key(Qt::Key_3);
    EXPECT_EQ(e.ac, 4);
    EXPECT_EQ(e.Ic2->property("tag").toInt(), 2);
    key(Qt::Key_3);
    EXPECT_EQ(e.ac, 4);
    key(Qt::Key_2);
    EXPECT_EQ(e.ac, 3);
    EXPECT_EQ(e.Ic1->property("tag").toInt(), 4);
    EXPECT_EQ(e.i_actcol->image().pixel(40, 15), e.palette[e.cpal[3]]);
}

TEST_F(Colors, ColourImageShowsTheRegistersAndPickerSetsThem)
{
    TMainForm &e = start();
    TAtariColorSelectorForm picker(&e);
    e.setDialogs(nullptr, &picker);
    const QImage &img = e.i_col->image();
    EXPECT_EQ(img.pixel(40, 16), 0xFFDCDBDC); // LUM
    EXPECT_EQ(img.pixel(88, 0), 0xFF000000);  // BAK
    EXPECT_EQ(img.pixel(88, 55), 0xFF903F81); // PF3 reaches the bottom edge

    // Register 1 takes the picked colour; register 0 follows its hue.
    fake.onDialog = [&](QDialog *) {
        picker.selectedColorIndex = 0xC6;
        return 1;
    };
    click(e.i_col, QPoint(60, 5));
    EXPECT_EQ(e.cpal[1], 0xC6);
    EXPECT_EQ(e.cpal[0], 0xCE);
    EXPECT_EQ(e.I_fn->image().pixel(0, 0), e.palette[0xC6]);
    // Register 0 keeps only the luminance of the pick.
    fake.onDialog = [&](QDialog *) {
        picker.selectedColorIndex = 0x3A;
        return 1;
    };
    click(e.i_col, QPoint(5, 5));
    EXPECT_EQ(e.cpal[0], 0xCA);
    // The bottom two pixel rows belong to the last row of boxes.
    fake.onDialog = [&](QDialog *) {
        picker.selectedColorIndex = 0x12;
        return 1;
    };
    click(e.i_col, QPoint(60, 55));
    EXPECT_EQ(e.cpal[5], 0x12);
}

TEST_F(Colors, ShiftPressRestoresTheDefaultsOnYes)
{
    TMainForm &e = start();
    e.cpal[3] = 0x10;
    click(e.i_col, QPoint(5, 5), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("Restore default colors?"));
    EXPECT_EQ(e.cpal[3], 0x10);
    e.b_gfx->click();
    fake.answers = {true};
    click(e.i_col, QPoint(5, 5), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(e.cpal, (TColorRegisters{0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46}));
    EXPECT_TRUE(e.gfx); // the mode is kept
}

TEST_F(Colors, ModeSwitchRedrawsAndClosesTheRecolourPanel)
{
    TMainForm &e = start();
    e.b_gfx->click();
    e.b_colorSwSetup->click();
    EXPECT_TRUE(e.p_color_switch->isVisible());
    e.b_gfx->click();
    EXPECT_FALSE(e.p_color_switch->isVisible());
    EXPECT_FALSE(e.b_colorSwSetup->isEnabled());
}

using Undo = EditorTest;

TEST_F(Undo, EditsBecomeStepsWhenLeavingTheCharacter)
{
    TMainForm &e = start();
    e.SelectCell(0);
    const TFontBuffer start = e.ft;
    click(e.i_ch, QPoint(5, 5));
    EXPECT_TRUE(e.Undo_Font->isEnabled());
    EXPECT_FALSE(e.Redo_Font->isEnabled());
    e.SelectCell(5);
    click(e.i_ch, QPoint(5, 5));
    const TFontBuffer both = e.ft;
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.ft[5 * 8], start[5 * 8]);
    EXPECT_EQ(e.ft[0], 0x80);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.ft, start);
    EXPECT_FALSE(e.Undo_Font->isEnabled());
    key(Qt::Key_Y, Qt::ControlModifier);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e.ft, both);
    EXPECT_FALSE(e.Redo_Font->isEnabled());
    EXPECT_EQ(e.selectedCharacterIndex, 5);
    // The panel was redrawn from the restored fonts.
    EXPECT_EQ(e.I_fn->image().pixel(CellCorner(5).x(), CellCorner(5).y()), e.palette[e.cpal[0]]);
}

TEST_F(Undo, StatusBarButtonsFollowTheActions)
{
    TMainForm &e = start();
    EXPECT_FALSE(e.SpeedButtonUndo->isEnabled());
    click(e.i_ch, QPoint(5, 5));
    EXPECT_TRUE(e.SpeedButtonUndo->isEnabled());
    e.SpeedButtonUndo->click();
    EXPECT_TRUE(e.SpeedButtonRedo->isEnabled());
    EXPECT_EQ(e.SpeedButtonUndo->toolTip(), QStringLiteral("Undo Font Change"));
}

TEST_F(Undo, ViewEditsAndColoursAreNotPartOfTheHistory)
{
    TMainForm &e = start();
    e.i_chsetMouseDown(20);
    EXPECT_EQ(e.chsline[1], 2);
    EXPECT_FALSE(e.Undo_Font->isEnabled());
    EXPECT_FALSE(e.DebugTimer->isActive());
    EXPECT_FALSE(e.ListBoxDebug->isVisible());
}
