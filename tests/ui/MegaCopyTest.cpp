/*
 * Drives the editor window with simulated mouse and keyboard input and checks how blocks of
 * characters are selected, copied and pasted. A drag takes the mode's status from Selecting to
 * Selected, Ctrl+C writes the range to the clipboard as text, Ctrl+V turns to Pasting and a click
 * drops the block. The fixture's `fake` holds the clipboard, the dialog answers and the messages,
 * so a test plants its block or text there before the step that reads it. A paste on the panel
 * writes glyph bytes into the fonts, while one on the view stores character codes.
 */
#include "CarriedFiles.h"
#include "ClipboardBlock.h"
#include "FontPanel.h"

#include "support/EditorFixture.h"

using namespace glyphor;

namespace {

// Gives a point 5 pixels inside a 16 by 16 cell, clear of its edges: cell(5, 3) is (85, 53).
QPoint cell(int column, int row)
{
    return QPoint(16 * column + 5, 16 * row + 5);
}

// Text that does not parse is recorded as a failure showing the clipboard's content; the empty
// block returned then lets the caller's own checks still run.
ClipboardBlock clipboardBlock(const FakeDesktop &fake)
{
    const glyphor::Result<ClipboardBlock> b = readClipboardBlock(fake.clipboard);
    EXPECT_TRUE(b) << fake.clipboard.toStdString();
    return b ? b.value() : ClipboardBlock{};
}

} // namespace

class MegaCopy : public EditorTest
{
protected:
    MainWindow &startInMode()
    {
        MainWindow &e = start();
        megaCopyButton(e)->click();
        return e;
    }
    void drag(ImageView *view, QPoint from, QPoint to)
    {
        press(view, from);
        moveWithButton(view, to, Qt::LeftButton);
        release(view, to);
    }
};

TEST_F(MegaCopy, SelectingABlockInThePanelAndCopyingIt)
{
    MainWindow &e = startInMode();
    press(panelImage(e), cell(5, 3));
    EXPECT_EQ(e.megaCopy().status(), MegaCopyStep::Selecting);
    moveWithButton(panelImage(e), cell(7, 4), Qt::LeftButton);
    // Columns 5 to 7 and rows 3 to 4 are 48 by 32 pixels, and the frame reaches 2 pixels past each
    // side: 52 by 36.
    EXPECT_EQ(e.overlays().selectionFrame.rect.size(), QSize(52, 36));
    release(panelImage(e), cell(7, 4));
    EXPECT_EQ(e.megaCopy().status(), MegaCopyStep::Selected);
    EXPECT_EQ(e.megaCopy().range(), (InclusiveRect{5, 3, 7, 4}));
    key(Qt::Key_C, Qt::ControlModifier);
    const ClipboardBlock b = clipboardBlock(fake);
    EXPECT_EQ(b.width, 3);
    EXPECT_EQ(b.height, 2);
    // Two hex digits per cell, row after row, with 32 cells to a panel row: row 3, column 5 is 3 *
    // 32 + 5 = 101 = 0x65, and the cell below it is 0x85.
    EXPECT_EQ(b.chars, QStringLiteral("656667858687"));
    EXPECT_TRUE(fake.clipboard.startsWith(QStringLiteral(R"({"width":"3","height":"2",)")));
    EXPECT_EQ(e.megaCopy().lastCopied(), fake.clipboard);
    // The label and the pixel editor stay with the character selected before the mode.
    EXPECT_EQ(characterLabel(e)->text(), QStringLiteral("Char: Font 1 $00 #0"));
    EXPECT_FALSE(pixelEditorImage(e)->isVisible());
}

TEST_F(MegaCopy, ReleaseAboveAndLeftGivesThePressCellAndEscCancels)
{
    MainWindow &e = startInMode();
    drag(panelImage(e), cell(5, 3), cell(2, 1));
    // The drag ends left of and above its start, and the range is not turned round to run from 2,1
    // to 5,3: it stays at the one cell pressed.
    EXPECT_EQ(e.megaCopy().range(), (InclusiveRect{5, 3, 5, 3}));
    press(panelImage(e), cell(8, 8));
    key(Qt::Key_Escape);
    EXPECT_EQ(e.megaCopy().status(), MegaCopyStep::None);
    fake.clipboard.clear();
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(fake.clipboard.isEmpty());
}

TEST_F(MegaCopy, BlocksPasteOnlyWhereTheyFitAndOneUndoRestores)
{
    MainWindow &e = start();
    click(pixelEditorImage(e), QPoint(5, 5)); // an edit made before the mode
    // Taken after the pixel edit, so the first undo must come back to this state and the second to
    // the default fonts.
    const FontBuffer before = e.document().fonts;
    megaCopyButton(e)->click();
    drag(panelImage(e), cell(1, 2), cell(2, 3));
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.megaCopy().status(), MegaCopyStep::Pasting);
    EXPECT_TRUE(e.overlays().selectionFrame.visible); // our own block keeps its frame
    // The block is two cells wide and the panel's columns run from 0 to 31, so column 31 leaves no
    // room and column 30 is the last that fits.
    moveWithButton(panelImage(e), cell(31, 0), Qt::NoButton);
    EXPECT_FALSE(e.overlays().pasteFrame.visible);
    click(panelImage(e), cell(31, 0));
    EXPECT_EQ(e.megaCopy().status(), MegaCopyStep::Pasting);
    EXPECT_EQ(e.document().fonts, before);
    moveWithButton(panelImage(e), cell(30, 0), Qt::NoButton);
    EXPECT_TRUE(e.overlays().pasteFrame.visible);
    EXPECT_TRUE(e.overlays().pastePreview.visible);
    EXPECT_EQ(e.overlays().pasteFrame.rect, QRect(30 * 16 - 2, -2, 36, 36));
    click(panelImage(e), cell(30, 0));
    EXPECT_EQ(e.megaCopy().status(), MegaCopyStep::Selected);
    EXPECT_EQ(fontBytes(30 * 8, 16), fontBytes((2 * 32 + 1) * 8, 16));
    // The selection moves to the bottom right cell of the pasted block: row 1, column 31 is 32 +
    // 31 = 63.
    EXPECT_EQ(e.editor().selected(), 63);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.document().fonts, before);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.document().fonts, carriedDefaultFonts());
}

TEST_F(MegaCopy, OneColumnBlockOverAnInverseRowWritesTheNormalCharacter)
{
    MainWindow &e = startInMode();
    fake.clipboard =
        writeClipboardBlock({1, 3, QStringLiteral("000000"),
                             QString(16, u'1') + QString(16, u'2') + QString(16, u'3')});
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(e.overlays().selectionFrame.visible); // a block from elsewhere
    // The block covers rows 2, 3 and 4 of column 6. Its last cell is 4 * 32 + 6 = 134, which
    // shares its bytes with character 134 - 128 = 6.
    click(panelImage(e), cell(6, 2));
    EXPECT_EQ(fontBytes((2 * 32 + 6) * 8, 8), QByteArray(8, char(0x11)));
    EXPECT_EQ(fontBytes((3 * 32 + 6) * 8, 8), QByteArray(8, char(0x22)));
    EXPECT_EQ(fontBytes(6 * 8, 8), QByteArray(8, char(0x33))); // row 4 is row 0's inverse
}

TEST_F(MegaCopy, ViewPastesStoreCodesOnlyAndAddNoUndoStep)
{
    MainWindow &e = startInMode();
    changeDocument(e)->lineFonts[11] = 2;
    fake.clipboard = writeClipboardBlock({2, 2, QStringLiteral("41C14242"), QString(64, u'F')});
    const FontBuffer fonts = e.document().fonts;
    key(Qt::Key_V, Qt::ControlModifier);
    moveWithButton(viewImage(e), cell(3, 10), Qt::NoButton);
    EXPECT_TRUE(e.overlays().viewPasteFrame.visible);
    EXPECT_FALSE(e.overlays().pasteFrame.visible);
    click(viewImage(e), cell(3, 10));
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(3, 10))], 0x41);
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(4, 10))], 0xC1);
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(3, 11))], 0x42);
    EXPECT_EQ(e.document().fonts, fonts);
    EXPECT_FALSE(undo(e)->isEnabled());
    // Row 11 shows font 2's glyph of the code, row 10 font 1's.
    const QImage &view = viewImage(e)->shownImage();
    // Compares one pixel, 4 across and 6 down inside the cell, with the same spot of the glyph in
    // the panel, where font 2 starts at cell 256.
    EXPECT_EQ(view.pixel(3 * 16 + 4, 11 * 16 + 6),
              panelImage(e)->image().pixel(cellCorner(256 + 0x42) + QPoint(4, 6)));
    EXPECT_EQ(view.pixel(3 * 16 + 4, 10 * 16 + 6),
              panelImage(e)->image().pixel(cellCorner(0x41) + QPoint(4, 6)));
}

TEST_F(MegaCopy, BadBlocksChangeNothing)
{
    MainWindow &e = startInMode();
    const FontBuffer fonts = e.document().fonts;
    fake.clipboard = QStringLiteral("hello");
    // Ctrl+V enters Pasting even with text that is no block; the parsing error comes with the
    // click, which also ends Pasting.
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.megaCopy().status(), MegaCopyStep::Pasting);
    click(panelImage(e), cell(0, 0));
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("Clipboard data parsing error"));
    EXPECT_EQ(e.megaCopy().status(), MegaCopyStep::Selected);
    EXPECT_EQ(e.document().fonts, fonts);

    fake.clipboard =
        writeClipboardBlock({1, 1, QStringLiteral("00"), QStringLiteral("00112233445566ZZ")});
    // This block has the right shape, but its last byte is not hex. Here the message comes at
    // Ctrl+V, with no click needed, and the status is Selected afterwards.
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("'$ZZ' is not a valid integer value"));
    EXPECT_EQ(e.megaCopy().status(), MegaCopyStep::Selected);
    EXPECT_EQ(e.document().fonts, fonts);
}

TEST_F(MegaCopy, RightDoubleClickLeavesPasting)
{
    MainWindow &e = startInMode();
    fake.clipboard = writeClipboardBlock({1, 1, QStringLiteral("00"), QString(16, u'0')});
    key(Qt::Key_V, Qt::ControlModifier);
    click(panelImage(e), cell(3, 3), Qt::RightButton);
    EXPECT_EQ(e.megaCopy().status(), MegaCopyStep::Pasting);
    QTest::mouseDClick(panelImage(e), Qt::RightButton, {}, cell(3, 3) + QPoint(2, 2));
    EXPECT_EQ(e.megaCopy().status(), MegaCopyStep::Selected);
}

TEST_F(MegaCopy, SingleCharacterCommandsStopAndTheOthersKeepWorking)
{
    MainWindow &e = start();
    click(pixelEditorImage(e), QPoint(5, 5));
    megaCopyButton(e)->click();
    const FontBuffer fonts = e.document().fonts;
    for (int k : {int(Qt::Key_Comma), int(Qt::Key_Period), int(Qt::Key_R), int(Qt::Key_M),
                  int(Qt::Key_I), int(Qt::Key_1), int(Qt::Key_2), int(Qt::Key_3)}) {
        key(k);
        key(k, Qt::ShiftModifier);
    }
    shiftLeftButton(e)->click();
    EXPECT_EQ(e.document().fonts, fonts);
    EXPECT_EQ(e.editor().selected(), 0);
    EXPECT_EQ(e.pixelEditor().activeColour(), 2);
    EXPECT_FALSE(duplicatesBox(e)->isEnabled());
    EXPECT_TRUE(enterTextButton(e)->isEnabled());
    // Undo takes back the edit made before the mode, so the fonts must differ from the copy, and
    // redo brings them back to it.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(e.document().fonts, fonts);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e.document().fonts, fonts);
    // Leaving the mode brings the editor back at the selected character.
    megaCopyButton(e)->click();
    EXPECT_TRUE(pixelEditorImage(e)->isVisible());
    EXPECT_TRUE(rotateLeftButton(e)->isEnabled());
    EXPECT_FALSE(enterTextButton(e)->isEnabled());
    EXPECT_TRUE(duplicatesBox(e)->isEnabled());
}

TEST_F(MegaCopy, TwoEditorsExchangeBlocksThroughTheClipboard)
{
    MainWindow &first = startInMode();
    drag(viewImage(first), cell(3, 2), cell(5, 2)); // "The"
    key(Qt::Key_C, Qt::ControlModifier);
    const QString copied = fake.clipboard;
    // Both windows use the one fake clipboard, but only the first has copied the block; to the
    // second it is foreign, so no selection frame shows there.
    MainWindow second({});
    second.show();
    megaCopyButton(second)->click();
    second.megaCopy().onPaste();
    EXPECT_FALSE(second.overlays().selectionFrame.visible);
    press(viewImage(second), QPoint(16 * 10, 16 * 20));
    // Capitals are stored as ASCII less 0x20 and small letters as they are: T is 0x54 - 0x20 =
    // 0x34, while e stays 0x65.
    EXPECT_EQ(second.document().viewCells[size_t(viewCell(10, 20))], 0x34);
    EXPECT_EQ(second.document().viewCells[size_t(viewCell(12, 20))], 0x65);
    EXPECT_EQ(fake.clipboard, copied);
}

TEST_F(MegaCopy, EnterTextMakesAOneRowBlock)
{
    MainWindow &e = startInMode();
    fake.texts = {QStringLiteral("AB 09")};
    QTest::mousePress(enterTextButton(e), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(fake.messages.back().caption, QStringLiteral("Enter text"));
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("Enter text to be added to clipboard:"));
    // Shift at the press adds the inverse bit 0x80: A is 0x41 - 0x20 = 0x21 and becomes A1, the
    // space is 0 and becomes 80, the digit 0 is 0x10 and becomes 90.
    EXPECT_EQ(clipboardBlock(fake).chars, QStringLiteral("A1A2809099"));
    fake.texts = {QString(40, u'x')};
    QTest::mousePress(enterTextButton(e), Qt::LeftButton);
    EXPECT_EQ(clipboardBlock(fake).width, 32);
    EXPECT_EQ(e.megaCopy().range(), (InclusiveRect{0, 0, 31, 0}));
}

using OneCharacterPaste = EditorTest;

TEST_F(OneCharacterPaste, CopiesBytesOnlyAndRefusesLargerBlocks)
{
    MainWindow &e = start();
    e.editor().select(200); // inverse of character 72
    key(Qt::Key_C, Qt::ControlModifier);
    // The code keeps the inverse bit, 72 + 128 = 200 = C8, but the bytes are those of character
    // 72, so the paste below does not write an inverted glyph.
    EXPECT_EQ(clipboardBlock(fake).chars, QStringLiteral("C8"));
    e.editor().select(5);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fontBytes(5 * 8, 8), fontBytes(72 * 8, 8));
    EXPECT_EQ(e.editor().selected(), 5);
    EXPECT_FALSE(e.editor().selectedCharacterEdited()); // already an undo step

    const FontBuffer fonts = e.document().fonts;
    fake.clipboard = writeClipboardBlock({3, 2, QString(12, u'0'), QString(96, u'0')});
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fake.messages.back().text,
              QStringLiteral(
                  "Unable to paste clipboard outside megacopy mode. Clipboard contains 3x2 data."));
    fake.clipboard = QStringLiteral("word");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("Clipboard data parsing error"));
    EXPECT_EQ(e.document().fonts, fonts);
}

TEST_F(MegaCopy, TheClipboardIsFetchedOnceAndTooLongATextIsNoBlock)
{
    MainWindow &e = startInMode();
    const FontBuffer fonts = e.document().fonts;
    const QString block = writeClipboardBlock({1, 1, QStringLiteral("00"), QString(16, u'1')});
    // The same block, padded past the limit with spaces that JSON would skip.
    fake.clipboard = block + QString(ClipboardTextLimit - block.size() + 1, u' ');
    key(Qt::Key_V, Qt::ControlModifier);
    // The counter has not been reset, so opening the window and entering the mode must not read
    // the clipboard either.
    EXPECT_EQ(fake.clipboardReads, 1);
    click(panelImage(e), cell(0, 0));
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("Clipboard data parsing error"));
    EXPECT_EQ(e.document().fonts, fonts);

    fake.clipboard = block;
    fake.clipboardReads = 0;
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fake.clipboardReads, 1);
    click(panelImage(e), cell(0, 0));
    EXPECT_EQ(fontBytes(0, 8), QByteArray(8, char(0x11)));
}

// The mode is the document's: whatever switches it, the button, "Enter text", the pixel
// editor and the frames follow.
TEST_F(MegaCopy, TheControlsFollowTheDocumentsMode)
{
    MainWindow &e = start();
    e.editor().setMegaCopyMode(true);
    EXPECT_TRUE(megaCopyButton(e)->isChecked());
    EXPECT_TRUE(enterTextButton(e)->isEnabled());
    EXPECT_FALSE(pixelEditorImage(e)->isVisible());
    EXPECT_TRUE(e.megaCopy().on());
    drag(panelImage(e), cell(1, 1), cell(3, 2));
    EXPECT_EQ(e.overlays().selectionFrame.rect.size(), QSize(52, 36));

    e.editor().setMegaCopyMode(false);
    EXPECT_FALSE(megaCopyButton(e)->isChecked());
    EXPECT_FALSE(enterTextButton(e)->isEnabled());
    EXPECT_TRUE(pixelEditorImage(e)->isVisible());
    EXPECT_EQ(e.overlays().selectionFrame.rect, QRect(cellCorner(e.editor().selected()) - QPoint(2, 2), QSize(20, 20)));
    // A click toggles the checked state, so a button left out of step with the mode would switch
    // the wrong way here.
    megaCopyButton(e)->click();
    EXPECT_TRUE(e.editor().megaCopyMode());
}
