#include "AtariColorSelector.h"
#include "FontPanel.h"

#include "support/EditorFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace glyphor;

using Colors = EditorTest;

TEST_F(Colors, KeysSwapTheActiveColourWithASwatch)
{
    TMainForm &e = start();
    key(Qt::Key_3);
    EXPECT_EQ(e.pixelEditor().activeColor(), 4);
    EXPECT_EQ(e.pixelEditor().swatchColor(2), 2);
    key(Qt::Key_3);
    EXPECT_EQ(e.pixelEditor().activeColor(), 4);
    key(Qt::Key_2);
    EXPECT_EQ(e.pixelEditor().activeColor(), 3);
    EXPECT_EQ(e.pixelEditor().swatchColor(1), 4);
    EXPECT_EQ(i_actcol(e)->image().pixel(40, 15), e.document().palette[e.document().cpal[3]]);
}

TEST_F(Colors, ColourImageShowsTheRegistersAndPickerSetsThem)
{
    TMainForm &e = start();
    TAtariColorSelectorForm &picker = e.colorSelector();
    const QImage &img = i_col(e)->image();
    EXPECT_EQ(img.pixel(40, 16), 0xFFDCDBDC); // LUM
    EXPECT_EQ(img.pixel(88, 0), 0xFF000000);  // BAK
    EXPECT_EQ(img.pixel(88, 55), 0xFF903F81); // PF3 reaches the bottom edge

    // Register 1 takes the picked colour; register 0 follows its hue.
    fake.onDialog = [&](QDialog *) {
        picker.selectedColorIndex = 0xC6;
        return 1;
    };
    click(i_col(e), QPoint(60, 5));
    EXPECT_EQ(e.document().cpal[1], 0xC6);
    EXPECT_EQ(e.document().cpal[0], 0xCE);
    EXPECT_EQ(I_fn(e)->image().pixel(0, 0), e.document().palette[0xC6]);
    // Register 0 keeps only the luminance of the pick.
    fake.onDialog = [&](QDialog *) {
        picker.selectedColorIndex = 0x3A;
        return 1;
    };
    click(i_col(e), QPoint(5, 5));
    EXPECT_EQ(e.document().cpal[0], 0xCA);
    // The bottom two pixel rows belong to the last row of boxes.
    fake.onDialog = [&](QDialog *) {
        picker.selectedColorIndex = 0x12;
        return 1;
    };
    click(i_col(e), QPoint(60, 55));
    EXPECT_EQ(e.document().cpal[5], 0x12);
}

TEST_F(Colors, ShiftPressRestoresTheDefaultsOnYes)
{
    TMainForm &e = start();
    changeDocument(e)->cpal[3] = 0x10;
    click(i_col(e), QPoint(5, 5), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("Restore default colors?"));
    EXPECT_EQ(e.document().cpal[3], 0x10);
    b_gfx(e)->click();
    fake.answers = {true};
    click(i_col(e), QPoint(5, 5), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(e.document().cpal, (ColorRegisters{0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46}));
    EXPECT_TRUE(e.document().gfx); // the mode is kept
}

TEST_F(Colors, ModeSwitchRedrawsAndClosesTheRecolourPanel)
{
    TMainForm &e = start();
    b_gfx(e)->click();
    b_colorSwSetup(e)->click();
    EXPECT_TRUE(p_color_switch(e)->isVisible());
    b_gfx(e)->click();
    EXPECT_FALSE(p_color_switch(e)->isVisible());
    EXPECT_FALSE(b_colorSwSetup(e)->isEnabled());
}

using Undo = EditorTest;

TEST_F(Undo, EditsBecomeStepsWhenLeavingTheCharacter)
{
    TMainForm &e = start();
    e.editor().select(0);
    const FontBuffer start = e.document().ft;
    click(i_ch(e), QPoint(5, 5));
    EXPECT_TRUE(Undo_Font(e)->isEnabled());
    EXPECT_FALSE(Redo_Font(e)->isEnabled());
    e.editor().select(5);
    click(i_ch(e), QPoint(5, 5));
    const FontBuffer both = e.document().ft;
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.document().ft[5 * 8], start[5 * 8]);
    EXPECT_EQ(e.document().ft[0], 0x80);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.document().ft, start);
    EXPECT_FALSE(Undo_Font(e)->isEnabled());
    key(Qt::Key_Y, Qt::ControlModifier);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e.document().ft, both);
    EXPECT_FALSE(Redo_Font(e)->isEnabled());
    EXPECT_EQ(e.editor().selected(), 5);
    // The panel was redrawn from the restored fonts.
    EXPECT_EQ(I_fn(e)->image().pixel(cellCorner(5).x(), cellCorner(5).y()),
              e.document().palette[e.document().cpal[0]]);
}

TEST_F(Undo, StatusBarButtonsFollowTheActions)
{
    TMainForm &e = start();
    EXPECT_FALSE(SpeedButtonUndo(e)->isEnabled());
    click(i_ch(e), QPoint(5, 5));
    EXPECT_TRUE(SpeedButtonUndo(e)->isEnabled());
    SpeedButtonUndo(e)->click();
    EXPECT_TRUE(SpeedButtonRedo(e)->isEnabled());
    EXPECT_EQ(SpeedButtonUndo(e)->toolTip(), QStringLiteral("Undo Font Change"));
}

TEST_F(Undo, ViewEditsAndColoursAreNotPartOfTheHistory)
{
    TMainForm &e = start();
    e.screenView().i_chsetMouseDown(20);
    EXPECT_EQ(e.document().chsline[1], 2);
    EXPECT_FALSE(Undo_Font(e)->isEnabled());
    EXPECT_FALSE(DebugTimer(e)->isActive());
    EXPECT_FALSE(ListBoxDebug(e)->isVisible());
}
