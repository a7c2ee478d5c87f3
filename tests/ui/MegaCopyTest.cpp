#include "CarriedFiles.h"
#include "ClipboardBlock.h"
#include "FontPanel.h"

#include "support/EditorFixture.h"

namespace {

QPoint cell(int column, int row)
{
    return QPoint(16 * column + 5, 16 * row + 5);
}

ClipboardBlock clipboardBlock(const FakeDesktop &fake)
{
    ClipboardBlock b;
    EXPECT_TRUE(ReadClipboardBlock(fake.clipboard, b, nullptr)) << fake.clipboard.toStdString();
    return b;
}

} // namespace

class MegaCopy : public EditorTest
{
protected:
    TMainForm &startInMode()
    {
        TMainForm &e = start();
        e.SpeedButtonMegaCopy->click();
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
    TMainForm &e = startInMode();
    press(e.I_fn, cell(5, 3));
    EXPECT_EQ(e.megaCopyStatus, TMegaCopyStatus::Selecting);
    moveWithButton(e.I_fn, cell(7, 4), Qt::LeftButton);
    EXPECT_EQ(e.Shape1.rect.size(), QSize(52, 36));
    release(e.I_fn, cell(7, 4));
    EXPECT_EQ(e.megaCopyStatus, TMegaCopyStatus::Selected);
    EXPECT_EQ(e.copyRange, (TRect{5, 3, 7, 4}));
    key(Qt::Key_C, Qt::ControlModifier);
    const ClipboardBlock b = clipboardBlock(fake);
    EXPECT_EQ(b.width, 3);
    EXPECT_EQ(b.height, 2);
    EXPECT_EQ(b.chars, QStringLiteral("656667858687"));
    EXPECT_TRUE(fake.clipboard.startsWith(QStringLiteral(R"({"width":"3","height":"2",)")));
    EXPECT_EQ(e.clipboardLocal, fake.clipboard);
    // The label and the pixel editor stay with the character selected before the mode.
    EXPECT_EQ(e.l_char->text(), QStringLiteral("Char: Font 1 $00 #0"));
    EXPECT_FALSE(e.i_ch->isVisible());
}

TEST_F(MegaCopy, ReleaseAboveAndLeftGivesThePressCellAndEscCancels)
{
    TMainForm &e = startInMode();
    drag(e.I_fn, cell(5, 3), cell(2, 1));
    EXPECT_EQ(e.copyRange, (TRect{5, 3, 5, 3}));
    press(e.I_fn, cell(8, 8));
    key(Qt::Key_Escape);
    EXPECT_EQ(e.megaCopyStatus, TMegaCopyStatus::None);
    fake.clipboard.clear();
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(fake.clipboard.isEmpty());
}

TEST_F(MegaCopy, BlocksPasteOnlyWhereTheyFitAndOneUndoRestores)
{
    TMainForm &e = start();
    click(e.i_ch, QPoint(5, 5)); // an edit made before the mode
    const TFontBuffer before = e.ft;
    e.SpeedButtonMegaCopy->click();
    drag(e.I_fn, cell(1, 2), cell(2, 3));
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.megaCopyStatus, TMegaCopyStatus::Pasting);
    EXPECT_TRUE(e.Shape1.visible); // our own block keeps its frame
    moveWithButton(e.I_fn, cell(31, 0), Qt::NoButton);
    EXPECT_FALSE(e.Shape2.visible);
    click(e.I_fn, cell(31, 0));
    EXPECT_EQ(e.megaCopyStatus, TMegaCopyStatus::Pasting);
    EXPECT_EQ(e.ft, before);
    moveWithButton(e.I_fn, cell(30, 0), Qt::NoButton);
    EXPECT_TRUE(e.Shape2.visible);
    EXPECT_TRUE(e.ImageMegacopy.visible);
    EXPECT_EQ(e.Shape2.rect, QRect(30 * 16 - 2, -2, 36, 36));
    click(e.I_fn, cell(30, 0));
    EXPECT_EQ(e.megaCopyStatus, TMegaCopyStatus::Selected);
    EXPECT_EQ(fontBytes(30 * 8, 16), fontBytes((2 * 32 + 1) * 8, 16));
    EXPECT_EQ(e.selectedCharacterIndex, 63);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.ft, before);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.ft, CarriedDefaultFonts());
}

TEST_F(MegaCopy, OneColumnBlockOverAnInverseRowWritesTheNormalCharacter)
{
    TMainForm &e = startInMode();
    fake.clipboard = WriteClipboardBlock({1, 3, QStringLiteral("000000"),
                                          QString(16, u'1') + QString(16, u'2') + QString(16, u'3')});
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(e.Shape1.visible); // a block from elsewhere
    click(e.I_fn, cell(6, 2));
    EXPECT_EQ(fontBytes((2 * 32 + 6) * 8, 8), QByteArray(8, char(0x11)));
    EXPECT_EQ(fontBytes((3 * 32 + 6) * 8, 8), QByteArray(8, char(0x22)));
    EXPECT_EQ(fontBytes(6 * 8, 8), QByteArray(8, char(0x33))); // row 4 is row 0's inverse
}

TEST_F(MegaCopy, ViewPastesStoreCodesOnlyAndAddNoUndoStep)
{
    TMainForm &e = startInMode();
    e.chsline[11] = 2;
    fake.clipboard = WriteClipboardBlock({2, 2, QStringLiteral("41C14242"), QString(64, u'F')});
    const TFontBuffer fonts = e.ft;
    key(Qt::Key_V, Qt::ControlModifier);
    moveWithButton(e.i_view, cell(3, 10), Qt::NoButton);
    EXPECT_TRUE(e.Shape2v.visible);
    EXPECT_FALSE(e.Shape2.visible);
    click(e.i_view, cell(3, 10));
    EXPECT_EQ(e.vw[size_t(ViewCell(3, 10))], 0x41);
    EXPECT_EQ(e.vw[size_t(ViewCell(4, 10))], 0xC1);
    EXPECT_EQ(e.vw[size_t(ViewCell(3, 11))], 0x42);
    EXPECT_EQ(e.ft, fonts);
    EXPECT_FALSE(e.Undo_Font->isEnabled());
    // Row 11 shows font 2's glyph of the code, row 10 font 1's.
    const QImage &view = e.i_view->image();
    EXPECT_EQ(view.pixel(3 * 16 + 4, 11 * 16 + 6), e.I_fn->image().pixel(CellCorner(256 + 0x42) + QPoint(4, 6)));
    EXPECT_EQ(view.pixel(3 * 16 + 4, 10 * 16 + 6), e.I_fn->image().pixel(CellCorner(0x41) + QPoint(4, 6)));
}

TEST_F(MegaCopy, BadBlocksChangeNothing)
{
    TMainForm &e = startInMode();
    const TFontBuffer fonts = e.ft;
    fake.clipboard = QStringLiteral("hello");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.megaCopyStatus, TMegaCopyStatus::Pasting);
    click(e.I_fn, cell(0, 0));
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("Clipboard data parsing error"));
    EXPECT_EQ(e.megaCopyStatus, TMegaCopyStatus::Selected);
    EXPECT_EQ(e.ft, fonts);

    fake.clipboard = WriteClipboardBlock({1, 1, QStringLiteral("00"), QStringLiteral("00112233445566ZZ")});
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("'$ZZ' is not a valid integer value"));
    EXPECT_EQ(e.megaCopyStatus, TMegaCopyStatus::Selected);
    EXPECT_EQ(e.ft, fonts);
}

TEST_F(MegaCopy, RightDoubleClickLeavesPasting)
{
    TMainForm &e = startInMode();
    fake.clipboard = WriteClipboardBlock({1, 1, QStringLiteral("00"), QString(16, u'0')});
    key(Qt::Key_V, Qt::ControlModifier);
    click(e.I_fn, cell(3, 3), Qt::RightButton);
    EXPECT_EQ(e.megaCopyStatus, TMegaCopyStatus::Pasting);
    QTest::mouseDClick(e.I_fn, Qt::RightButton, {}, cell(3, 3) + QPoint(2, 2));
    EXPECT_EQ(e.megaCopyStatus, TMegaCopyStatus::Selected);
}

TEST_F(MegaCopy, SingleCharacterCommandsStopAndTheOthersKeepWorking)
{
    TMainForm &e = start();
    click(e.i_ch, QPoint(5, 5));
    e.SpeedButtonMegaCopy->click();
    const TFontBuffer fonts = e.ft;
    for (int k : {int(Qt::Key_Comma), int(Qt::Key_Period), int(Qt::Key_R), int(Qt::Key_M),
                  int(Qt::Key_I), int(Qt::Key_1), int(Qt::Key_2), int(Qt::Key_3)}) {
        key(k);
        key(k, Qt::ShiftModifier);
    }
    e.b_shl->click();
    EXPECT_EQ(e.ft, fonts);
    EXPECT_EQ(e.selectedCharacterIndex, 0);
    EXPECT_EQ(e.ac, 2);
    EXPECT_FALSE(e.cb_dupes->isEnabled());
    EXPECT_TRUE(e.b_enterText->isEnabled());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(e.ft, fonts);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e.ft, fonts);
    // Leaving the mode brings the editor back at the selected character.
    e.SpeedButtonMegaCopy->click();
    EXPECT_TRUE(e.i_ch->isVisible());
    EXPECT_TRUE(e.b_rol->isEnabled());
    EXPECT_FALSE(e.b_enterText->isEnabled());
    EXPECT_TRUE(e.cb_dupes->isEnabled());
}

TEST_F(MegaCopy, TwoEditorsExchangeBlocksThroughTheClipboard)
{
    TMainForm &first = startInMode();
    drag(first.i_view, cell(3, 2), cell(5, 2)); // "The"
    key(Qt::Key_C, Qt::ControlModifier);
    const QString copied = fake.clipboard;
    TMainForm second({});
    second.show();
    second.SpeedButtonMegaCopy->click();
    second.b_pstClick();
    EXPECT_FALSE(second.Shape1.visible);
    second.i_viewMouseDown(Qt::LeftButton, {Qt::NoModifier, Qt::LeftButton}, 16 * 10, 16 * 20);
    EXPECT_EQ(second.vw[size_t(ViewCell(10, 20))], 0x34);
    EXPECT_EQ(second.vw[size_t(ViewCell(12, 20))], 0x65);
    EXPECT_EQ(fake.clipboard, copied);
}

TEST_F(MegaCopy, EnterTextMakesAOneRowBlock)
{
    TMainForm &e = startInMode();
    fake.texts = {QStringLiteral("AB 09")};
    QTest::mousePress(e.b_enterText, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(fake.messages.back().caption, QStringLiteral("Enter text"));
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("Enter text to be added to clipboard:"));
    EXPECT_EQ(clipboardBlock(fake).chars, QStringLiteral("A1A2809099"));
    fake.texts = {QString(40, u'x')};
    QTest::mousePress(e.b_enterText, Qt::LeftButton);
    EXPECT_EQ(clipboardBlock(fake).width, 32);
    EXPECT_EQ(e.copyRange, (TRect{0, 0, 31, 0}));
}

using OneCharacterPaste = EditorTest;

TEST_F(OneCharacterPaste, CopiesBytesOnlyAndRefusesLargerBlocks)
{
    TMainForm &e = start();
    e.SelectCell(200); // inverse of character 72
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardBlock(fake).chars, QStringLiteral("C8"));
    e.SelectCell(5);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fontBytes(5 * 8, 8), fontBytes(72 * 8, 8));
    EXPECT_EQ(e.selectedCharacterIndex, 5);
    EXPECT_FALSE(e.CharacterEdited()); // already an undo step

    const TFontBuffer fonts = e.ft;
    fake.clipboard = WriteClipboardBlock({3, 2, QString(12, u'0'), QString(96, u'0')});
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fake.messages.back().text,
              QStringLiteral("Unable to paste clipboard outside megacopy mode. Clipboard contains 3x2 data."));
    fake.clipboard = QStringLiteral("word");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("Clipboard data parsing error"));
    EXPECT_EQ(e.ft, fonts);
}
