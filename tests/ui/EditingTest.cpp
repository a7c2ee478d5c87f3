#include "CharMatrix.h"
#include "FontPanel.h"

#include "support/EditorFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace glyphor;

namespace {

QPoint cellPoint(int index)
{
    return cellCorner(index) + QPoint(5, 5);
}

QRgb reg(const MainWindow &e, int r)
{
    return e.document().palette[e.document().registers[size_t(r)]];
}

// A key as the user types it: to the control that has the focus.
void typeToFocus(MainWindow &e, Qt::Key k)
{
    QWidget *focus = e.focusWidget();
    QTest::keyClick(focus ? focus : &e, k);
}

} // namespace

using Selection = EditorTest;

TEST_F(Selection, ClickingACellSelectsItWithAnyButton)
{
    MainWindow &e = start();
    const std::tuple<int, Qt::MouseButton, const char *> cases[] = {
        {130, Qt::LeftButton, "Char: Font 1 $82 #130"},
        {300, Qt::RightButton, "Char: Font 2 $2C #44"},
        {200, Qt::MiddleButton, "Char: Font 1 $C8 #200"},
    };
    for (auto [index, button, label] : cases) {
        click(panelImage(e), cellPoint(index), button);
        EXPECT_EQ(e.editor().selected(), index);
        EXPECT_EQ(characterLabel(e)->text(), QString::fromLatin1(label));
        EXPECT_EQ(e.overlays().selectionFrame.rect, QRect(cellCorner(index) - QPoint(2, 2), QSize(20, 20)));
        EXPECT_EQ(e.megaCopy().range(), (InclusiveRect{index % 32, index / 32, index % 32, index / 32}));
    }
}

TEST_F(Selection, PointsOutsideThePanelAndLeftOfIt)
{
    MainWindow &e = start();
    e.editor().select(77);
    press(panelImage(e), QPoint(512, 4));
    press(panelImage(e), QPoint(4, 256));
    EXPECT_EQ(e.editor().selected(), 77);
    press(panelImage(e), QPoint(-12, 4));
    EXPECT_EQ(e.editor().selected(), 0);
    EXPECT_EQ(e.overlays().selectionFrame.rect.topLeft(), QPoint(-2, -2));
}

TEST_F(Selection, CommaAndFullStopWrapAroundAllCells)
{
    MainWindow &e = start();
    key(Qt::Key_Comma);
    EXPECT_EQ(e.editor().selected(), 511);
    EXPECT_EQ(characterLabel(e)->text(), QStringLiteral("Char: Font 2 $FF #255"));
    key(Qt::Key_Period);
    EXPECT_EQ(e.editor().selected(), 0);
    key(Qt::Key_Period);
    EXPECT_EQ(e.editor().selected(), 1);
}

TEST_F(Selection, ArrowKeysMoveThroughAllCellsByCellsAndRows)
{
    const struct
    {
        int from;
        Qt::Key key;
        int to;
    } cases[] = {
        {0, Qt::Key_Right, 1},  {511, Qt::Key_Right, 0}, {0, Qt::Key_Left, 511},
        {5, Qt::Key_Down, 37},  {500, Qt::Key_Down, 20}, {10, Qt::Key_Up, 490},
        {300, Qt::Key_Up, 268},
    };
    for (const bool fourColour : {false, true}) {
        MainWindow &e = start();
        if (fourColour)
            modeButton(e)->click();
        // A button with the focus keeps it: Space after the arrows presses nothing new.
        save1Button(e)->setFocus();
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << fourColour << ": " << c.from << " " << c.key);
            e.editor().select(c.from);
            typeToFocus(e, c.key);
            EXPECT_EQ(e.editor().selected(), c.to);
            EXPECT_EQ(e.focusWidget(), save1Button(e));
        }
        EXPECT_EQ(characterLabel(e)->text(), QStringLiteral("Char: Font 2 $0C #12"));
    }
}

TEST_F(Selection, ListsKeepTheArrowKeysAndTabStillMovesTheFocus)
{
    MainWindow &e = start();
    modeButton(e)->click();
    recolourSetupButton(e)->click();
    e.editor().select(40);
    writeModeBox(e)->setFocus();
    typeToFocus(e, Qt::Key_Down);
    EXPECT_EQ(writeModeBox(e)->currentText(), QStringLiteral("Insert"));
    recolourList1(e)->setFocus();
    recolourList1(e)->setCurrentRow(0);
    typeToFocus(e, Qt::Key_Down);
    EXPECT_EQ(recolourList1(e)->currentRow(), 1);
    EXPECT_EQ(e.editor().selected(), 40);

    save1Button(e)->setFocus();
    typeToFocus(e, Qt::Key_Tab);
    EXPECT_NE(e.focusWidget(), save1Button(e));

    // Like comma and full stop, not while blocks are copied.
    megaCopyButton(e)->click();
    for (const Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Comma})
        typeToFocus(e, k);
    EXPECT_EQ(e.editor().selected(), 40);
}

using PixelEditor = EditorTest;

TEST_F(PixelEditor, TextModeWriteModes)
{
    MainWindow &e = start();
    e.editor().select(0); // the space: all clear
    const QPoint pixel(3 * 20 + 5, 2 * 20 + 5);
    click(pixelEditorImage(e), pixel);
    EXPECT_EQ(e.document().fonts[2], 0x10);
    EXPECT_EQ(pixelEditorImage(e)->image().pixel(3 * 20 + 7, 2 * 20 + 7), reg(e, 0));
    EXPECT_EQ(pixelEditorImage(e)->image().pixel(3 * 20, 2 * 20), reg(e, 0)); // the dot takes the ink
    // Both cells of the character follow: ink in the normal, background in the inverse.
    EXPECT_EQ(panelImage(e)->image().pixel(6, 4), reg(e, 0));
    EXPECT_EQ(panelImage(e)->image().pixel(6, 64 + 4), reg(e, 1));
    click(pixelEditorImage(e), pixel);
    EXPECT_EQ(e.document().fonts[2], 0x00);
    writeModeBox(e)->setCurrentIndex(1); // Insert
    click(pixelEditorImage(e), pixel);
    click(pixelEditorImage(e), pixel);
    EXPECT_EQ(e.document().fonts[2], 0x10);
    click(pixelEditorImage(e), pixel, Qt::RightButton);
    EXPECT_EQ(e.document().fonts[2], 0x00);
    click(pixelEditorImage(e), pixel, Qt::MiddleButton);
    EXPECT_EQ(e.document().fonts[2], 0x00);
}

TEST_F(PixelEditor, InverseCellEditsItsDataCharacter)
{
    MainWindow &e = start();
    e.editor().select(128);
    click(pixelEditorImage(e), QPoint(5, 5));
    EXPECT_EQ(e.document().fonts[0], 0x80);
    EXPECT_EQ(pixelEditorImage(e)->image().pixel(10, 10), reg(e, 0));
    EXPECT_EQ(panelImage(e)->image().pixel(0, 0), reg(e, 0));
    EXPECT_EQ(panelImage(e)->image().pixel(0, 64), reg(e, 1));
}

TEST_F(PixelEditor, FourColourModePaintsTheActiveColour)
{
    MainWindow &e = start();
    modeButton(e)->click();
    ASSERT_TRUE(e.document().fourColour);
    e.editor().select(0);
    key(Qt::Key_2); // register 3 active: value 2
    EXPECT_EQ(e.pixelEditor().activeColour(), 3);
    const QPoint pixel(5, 5); // pixel 0 of row 0
    click(pixelEditorImage(e), pixel);
    EXPECT_EQ(e.document().fonts[0], 0x80);
    EXPECT_EQ(pixelEditorImage(e)->image().pixel(20, 10), reg(e, 3));
    click(pixelEditorImage(e), pixel);
    EXPECT_EQ(e.document().fonts[0], 0x00);
    changeDocument(e)->fonts[0] = 0x40; // value 1
    click(pixelEditorImage(e), pixel);
    EXPECT_EQ(e.document().fonts[0], 0x80);
    click(pixelEditorImage(e), pixel, Qt::RightButton);
    EXPECT_EQ(e.document().fonts[0], 0x00);
}

TEST_F(PixelEditor, DragPaintsEachEnteredCellOnceAndStopsAtTheEdge)
{
    MainWindow &e = start();
    e.editor().select(0);
    const FontBuffer before = e.document().fonts;
    press(pixelEditorImage(e), QPoint(5, 5));
    for (int x = 6; x < 200; x += 7)
        moveWithButton(pixelEditorImage(e), QPoint(x, 5), Qt::LeftButton);
    release(pixelEditorImage(e), QPoint(199, 5));
    EXPECT_EQ(e.document().fonts[0], 0xFF);
    for (int i = 1; i < 2048; ++i)
        ASSERT_EQ(e.document().fonts[size_t(i)], before[size_t(i)]) << i;
    // Ctrl+press paints one pixel and starts no stroke.
    press(pixelEditorImage(e), QPoint(5, 25), Qt::LeftButton, Qt::ControlModifier);
    moveWithButton(pixelEditorImage(e), QPoint(45, 25), Qt::LeftButton);
    release(pixelEditorImage(e), QPoint(45, 25));
    EXPECT_EQ(e.document().fonts[1], 0x80);
}

using Transformations = EditorTest;

TEST_F(Transformations, KeysAndButtonsTransformTheSelectedCharacter)
{
    MainWindow &e = start();
    e.editor().select(33); // "A"
    const int o = 33 * 8;
    {
        FixtureChange d = changeDocument(e);
        std::fill_n(d->fonts.begin() + o, 8, 0);
        d->fonts[o] = 0xFF;
    }
    key(Qt::Key_R);
    EXPECT_EQ(e.document().fonts[o + 1], 0x80);
    key(Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(e.document().fonts[o], 0xFF);
    key(Qt::Key_M, Qt::ShiftModifier);
    EXPECT_EQ(e.document().fonts[o + 7], 0xFF);
    shiftUpButton(e)->click();
    EXPECT_EQ(e.document().fonts[o + 6], 0xFF);
    key(Qt::Key_I);
    EXPECT_EQ(e.document().fonts[o], 0xFF);
    EXPECT_EQ(e.document().fonts[o + 6], 0x00);
    // The panel and the pixel editor follow.
    EXPECT_EQ(panelImage(e)->image().pixel(cellCorner(33)), reg(e, 0));
    EXPECT_EQ(pixelEditorImage(e)->image().pixel(10, 10), reg(e, 0));
    clearButton(e)->click();
    EXPECT_EQ(fontBytes(o, 8), QByteArray(8, '\0'));
    EXPECT_EQ(panelImage(e)->image().pixel(cellCorner(33)), reg(e, 1));
    EXPECT_TRUE(undo(e)->isEnabled());
}

TEST_F(Transformations, TextOnlyCommandsFollowTheMode)
{
    MainWindow &e = start();
    modeButton(e)->click();
    EXPECT_FALSE(rotateLeft(e)->isEnabled());
    EXPECT_FALSE(rotateLeftButton(e)->isEnabled());
    EXPECT_FALSE(invertButton(e)->isEnabled());
    EXPECT_TRUE(mirrorHorizontalButton(e)->isEnabled());
    EXPECT_TRUE(recolourButton(e)->isEnabled());
    // Invert refuses by itself in four-colour mode, with the alert.
    e.editor().select(33);
    const FontBuffer before = e.document().fonts;
    e.pixelEditor().transform(Transform::Invert);
    EXPECT_EQ(e.document().fonts, before);
    EXPECT_EQ(fake.beeps, 1);
    modeButton(e)->click();
    EXPECT_TRUE(rotateLeftButton(e)->isEnabled());
    EXPECT_FALSE(recolourButton(e)->isEnabled());
}
