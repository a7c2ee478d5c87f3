#include "ColourPicker.h"
#include "FontPanel.h"

#include "support/EditorFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace glyphor;

using Colours = EditorTest;

TEST_F(Colours, KeysSwapTheActiveColourWithASwatch)
{
    MainWindow &e = start();
    key(Qt::Key_3);
    EXPECT_EQ(e.pixelEditor().activeColour(), 4);
    EXPECT_EQ(e.pixelEditor().swatchRegister(2), 2);
    key(Qt::Key_3);
    EXPECT_EQ(e.pixelEditor().activeColour(), 4);
    key(Qt::Key_2);
    EXPECT_EQ(e.pixelEditor().activeColour(), 3);
    EXPECT_EQ(e.pixelEditor().swatchRegister(1), 4);
    EXPECT_EQ(activeSwatch(e)->image().pixel(40, 15),
              e.document().palette[e.document().registers[3]]);
}

// A swatch is drawn again only when its register's colour changed; each change shows.
TEST_F(Colours, SwatchesFollowTheColourOfTheirRegister)
{
    MainWindow &e = start();
    ColourPicker &picker = e.colourPicker();
    quint8 pick = 0x46;
    fake.onDialog = [&](QDialog *) {
        picker.selectedColour = pick;
        return 1;
    };
    // Registers 2, 3 and 4, which the active colour and the two swatches hold, and 2 again.
    for (const QPoint box : {QPoint(5, 20), QPoint(60, 20), QPoint(5, 38), QPoint(5, 20)}) {
        click(registersImage(e), box);
        pick = quint8(pick + 0x22);
        const RegisterColours colours = e.editor().registerColours();
        EXPECT_EQ(activeSwatch(e)->image().pixel(45, 15), colours[e.pixelEditor().activeColour()]);
        EXPECT_EQ(swatch1(e)->image().pixel(45, 15),
                  colours[size_t(e.pixelEditor().swatchRegister(1))]);
        EXPECT_EQ(swatch2(e)->image().pixel(45, 15),
                  colours[size_t(e.pixelEditor().swatchRegister(2))]);
    }
}

TEST_F(Colours, ColourImageShowsTheRegistersAndPickerSetsThem)
{
    MainWindow &e = start();
    ColourPicker &picker = e.colourPicker();
    const QImage &img = registersImage(e)->image();
    EXPECT_EQ(img.pixel(40, 16), 0xFFDCDBDC); // LUM
    EXPECT_EQ(img.pixel(88, 0), 0xFF000000);  // BAK
    EXPECT_EQ(img.pixel(88, 55), 0xFF903F81); // PF3 reaches the bottom edge

    // Register 1 takes the picked colour; register 0 follows its hue.
    fake.onDialog = [&](QDialog *) {
        picker.selectedColour = 0xC6;
        return 1;
    };
    click(registersImage(e), QPoint(60, 5));
    EXPECT_EQ(e.document().registers[1], 0xC6);
    EXPECT_EQ(e.document().registers[0], 0xCE);
    EXPECT_EQ(panelImage(e)->image().pixel(0, 0), e.document().palette[0xC6]);
    // Register 0 keeps only the luminance of the pick.
    fake.onDialog = [&](QDialog *) {
        picker.selectedColour = 0x3A;
        return 1;
    };
    click(registersImage(e), QPoint(5, 5));
    EXPECT_EQ(e.document().registers[0], 0xCA);
    // The bottom two pixel rows belong to the last row of boxes.
    fake.onDialog = [&](QDialog *) {
        picker.selectedColour = 0x12;
        return 1;
    };
    click(registersImage(e), QPoint(60, 55));
    EXPECT_EQ(e.document().registers[5], 0x12);
}

TEST_F(Colours, ShiftPressRestoresTheDefaultsOnYes)
{
    MainWindow &e = start();
    changeDocument(e)->registers[3] = 0x10;
    click(registersImage(e), QPoint(5, 5), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("Restore default colors?"));
    EXPECT_EQ(e.document().registers[3], 0x10);
    modeButton(e)->click();
    fake.answers = {true};
    click(registersImage(e), QPoint(5, 5), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(e.document().registers, (ColourRegisters{0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46}));
    EXPECT_TRUE(e.document().fourColour); // the mode is kept
}

TEST_F(Colours, ModeSwitchRedrawsAndClosesTheRecolourPanel)
{
    MainWindow &e = start();
    modeButton(e)->click();
    recolourSetupButton(e)->click();
    EXPECT_TRUE(recolourPanel(e)->isVisible());
    modeButton(e)->click();
    EXPECT_FALSE(recolourPanel(e)->isVisible());
    EXPECT_FALSE(recolourSetupButton(e)->isEnabled());
}

using Undo = EditorTest;

TEST_F(Undo, EditsBecomeStepsWhenLeavingTheCharacter)
{
    MainWindow &e = start();
    e.editor().select(0);
    const FontBuffer start = e.document().fonts;
    click(pixelEditorImage(e), QPoint(5, 5));
    EXPECT_TRUE(undo(e)->isEnabled());
    EXPECT_FALSE(redo(e)->isEnabled());
    e.editor().select(5);
    click(pixelEditorImage(e), QPoint(5, 5));
    const FontBuffer both = e.document().fonts;
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.document().fonts[5 * 8], start[5 * 8]);
    EXPECT_EQ(e.document().fonts[0], 0x80);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.document().fonts, start);
    EXPECT_FALSE(undo(e)->isEnabled());
    key(Qt::Key_Y, Qt::ControlModifier);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e.document().fonts, both);
    EXPECT_FALSE(redo(e)->isEnabled());
    EXPECT_EQ(e.editor().selected(), 5);
    // The panel was redrawn from the restored fonts.
    EXPECT_EQ(panelImage(e)->image().pixel(cellCorner(5).x(), cellCorner(5).y()),
              e.document().palette[e.document().registers[0]]);
}

TEST_F(Undo, StatusBarButtonsFollowTheActions)
{
    MainWindow &e = start();
    EXPECT_FALSE(undoButton(e)->isEnabled());
    click(pixelEditorImage(e), QPoint(5, 5));
    EXPECT_TRUE(undoButton(e)->isEnabled());
    undoButton(e)->click();
    EXPECT_TRUE(redoButton(e)->isEnabled());
    EXPECT_EQ(undoButton(e)->toolTip(), QStringLiteral("Undo Font Change"));
}

TEST_F(Undo, ViewEditsAndColoursAreNotPartOfTheHistory)
{
    MainWindow &e = start();
    e.screenView().onLineFontStripPressed(20);
    EXPECT_EQ(e.document().lineFonts[1], 2);
    EXPECT_FALSE(undo(e)->isEnabled());
    EXPECT_FALSE(undoDebugTimer(e)->isActive());
    EXPECT_FALSE(undoDebugList(e)->isVisible());
}

// A new palette shows everywhere a register's colour does, the picker made before it included.
TEST_F(Colours, ANewPaletteShowsInThePickerAndTheRegisterBoxes)
{
    MainWindow &e = start();
    ColourPicker &picker = e.colourPicker();
    Palette palette = e.document().palette;
    for (QRgb &c : palette)
        c = 0xFF000000 | (~c & 0xFFFFFF);
    e.editor().setPalette(palette);
    EXPECT_EQ(picker.shownPalette(), palette);
    EXPECT_EQ(registersImage(e)->image().pixel(88, 55), palette[e.document().registers[5]]);
    EXPECT_EQ(activeSwatch(e)->image().pixel(45, 15),
              palette[e.document().registers[e.pixelEditor().activeColour()]]);
}
