// Every command that changes the fonts or the view leaves the font panel equal to a fresh
// drawing of the fonts and every view cell equal to a fresh drawing of the view: a command
// that forgets a redraw fails here.
#include "CharMatrix.h"
#include "ClipboardBlock.h"
#include "FontFile.h"
#include "FontPanel.h"
#include "ViewFile.h"

#include "support/EditorFixture.h"

#include <functional>

using namespace glyphor;

namespace {

// Aims 5 pixels into the cell, so that the point is clear of its edges: cell(9, 8) is (149, 133).
QPoint cell(int column, int row)
{
    return QPoint(16 * column + 5, 16 * row + 5);
}

// Pairs a user command with the words that name it in a failure; `run` gets a window prepared by
// startMixed.
struct Command
{
    const char *name;
    std::function<void(MainWindow &)> run;
};

} // namespace

class PicturesFollow : public EditorTest
{
protected:
    // The default view with rows in both fonts, the selected character in cells of both
    // fonts and inverse, and a font 2 that differs from font 1.
    MainWindow &startMixed()
    {
        MainWindow &e = start();
        {
            // The change object lives only inside these braces, so it is gone before the character
            // is selected and before a command runs.
            FixtureChange d = changeDocument(e);
            for (int r : {1, 3, 8, 20})
                d->lineFonts[size_t(r)] = 2;
            // Fills font 2, the second half of the buffer, with values that wrap at 256: i = 36
            // gives 255 and i = 37 gives 262 - 256 = 6.
            for (int i = 0; i < FontBytes; ++i)
                d->fonts[size_t(FontBytes + i)] = quint8(i * 7 + 3);
            // Character 0x21 goes into row 1, shown in font 2; its inverse, 0x21 + 0x80 = 0xA1,
            // goes into row 2 in font 1 and row 8 in font 2. An edit of font 1's glyph must
            // therefore redraw the row 2 cell and leave the other two as they were.
            d->viewCells[size_t(viewCell(5, 1))] = 0x21;
            d->viewCells[size_t(viewCell(6, 2))] = 0xA1;
            d->viewCells[size_t(viewCell(7, 8))] = 0xA1;
        }
        e.editor().select(0x21);
        return e;
    }

    void expectPicturesFollowTheData(const MainWindow &e, const char *after)
    {
        // The expected pictures are drawn from the document into new images, the panel first
        // because drawView takes it as an input. Comparing whole images catches a cell wrongly
        // changed as well as one left stale.
        const Document &d = e.document();
        QImage panel = newPanelImage();
        drawFontPanel(panel, d.fonts, e.editor().registerColours(), d.fourColour);
        QImage view = newViewImage();
        drawView(view, panel, d.viewCells, d.lineFonts);
        EXPECT_EQ(panelImage(e)->image(), panel) << "the font panel after " << after;
        EXPECT_EQ(viewImage(e)->shownImage(), view) << "the view after " << after;
    }

    void enterBlockMode(MainWindow &e, const QString &block)
    {
        // The mode must be on before Ctrl+V, since outside it a block larger than one character is
        // refused. The caller then presses a cell to drop the block.
        megaCopyButton(e)->click();
        fake.clipboard = block;
        key(Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(PicturesFollow, EveryFontAndViewCommand)
{
    // Four codes of 2 digits and four glyphs of 16. Dropped on the panel at column 1, row 1, it
    // lands on characters 33, 34, 65 and 66; 33 is 0x21, which startMixed puts in the view, so
    // both pictures have to change.
    const QString twoByTwo =
        writeClipboardBlock({2, 2, QStringLiteral("21A10041"), QString(64, u'C')});
    const QString oneCharacter = writeClipboardBlock({1, 1, QStringLiteral("21"),
                                                      QStringLiteral("0102040810204080")});
    const std::vector<Command> commands = {
        {"a pixel press", [&](MainWindow &e) { press(pixelEditorImage(e), QPoint(25, 45)); }},
        {"a drag over pixels",
         [&](MainWindow &e) {
             press(pixelEditorImage(e), QPoint(5, 5));
             moveWithButton(pixelEditorImage(e), QPoint(65, 5), Qt::LeftButton);
             release(pixelEditorImage(e), QPoint(65, 5));
         }},
        {"a right press", [&](MainWindow &e) { press(pixelEditorImage(e), QPoint(5, 5), Qt::RightButton); }},
        {"rotate left", [&](MainWindow &e) { rotateLeftButton(e)->click(); }},
        {"rotate right", [&](MainWindow &e) { rotateRightButton(e)->click(); }},
        {"mirror horizontally", [&](MainWindow &e) { mirrorHorizontalButton(e)->click(); }},
        {"mirror vertically", [&](MainWindow &e) { mirrorVerticalButton(e)->click(); }},
        {"shift left", [&](MainWindow &e) { shiftLeftButton(e)->click(); }},
        {"shift right", [&](MainWindow &e) { shiftRightButton(e)->click(); }},
        {"shift up", [&](MainWindow &e) { shiftUpButton(e)->click(); }},
        {"shift down", [&](MainWindow &e) { shiftDownButton(e)->click(); }},
        {"invert", [&](MainWindow &e) { invertButton(e)->click(); }},
        {"clear", [&](MainWindow &e) { clearButton(e)->click(); }},
        {"recolouring in four-colour mode",
         [&](MainWindow &e) {
             modeButton(e)->click();
             recolourSetupButton(e)->click();
             recolourList1(e)->setCurrentRow(0);
             recolourList2(e)->setCurrentRow(2);
             recolourButton(e)->click();
         }},
        {"restoring the standard character",
         [&](MainWindow &e) {
             // Cleared first, since startMixed leaves the character in its standard shape and
             // restoring it alone would change nothing.
             clearButton(e)->click();
             restoreDefaultButton(e)->click();
         }},
        {"pasting one character",
         [&](MainWindow &) {
             fake.clipboard = oneCharacter;
             key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"pasting a block into the fonts",
         [&](MainWindow &e) {
             enterBlockMode(e, twoByTwo);
             press(panelImage(e), cell(1, 1));
         }},
        {"pasting a block into the view",
         [&](MainWindow &e) {
             enterBlockMode(e, twoByTwo);
             press(viewImage(e), cell(4, 7));
         }},
        {"placing the character in the view",
         [&](MainWindow &e) { press(viewImage(e), cell(9, 8)); }},
        {"placing it by a drag",
         [&](MainWindow &e) {
             press(viewImage(e), cell(2, 20));
             moveWithButton(viewImage(e), cell(6, 20), Qt::LeftButton);
             release(viewImage(e), cell(6, 20));
         }},
        {"switching a line's font", [&](MainWindow &e) { press(lineFontStrip(e), cell(0, 3)); }},
        {"a new colour", [&](MainWindow &e) { e.editor().setRegister(1, 0x46); }},
        {"the default colours",
         [&](MainWindow &e) {
             // A register is changed first so that going back to the defaults has something to
             // redraw; the planted answer confirms the question.
             e.editor().setRegister(2, 0x46);
             fake.answers = {true};
             press(registersImage(e), QPoint(5, 5), Qt::LeftButton, Qt::ShiftModifier);
         }},
        {"four-colour mode", [&](MainWindow &e) { modeButton(e)->click(); }},
        {"back to text mode",
         [&](MainWindow &e) {
             modeButton(e)->click();
             modeButton(e)->click();
         }},
        {"the width switch", [&](MainWindow &e) { fortyColumnsBox(e)->click(); }},
        {"clearing the view",
         [&](MainWindow &e) {
             fake.answers = {true};
             clearViewButton(e)->click();
         }},
        {"undo",
         [&](MainWindow &e) {
             invertButton(e)->click();
             key(Qt::Key_Period);
             key(Qt::Key_Z, Qt::ControlModifier);
         }},
        {"redo",
         [&](MainWindow &e) {
             invertButton(e)->click();
             key(Qt::Key_Z, Qt::ControlModifier);
             key(Qt::Key_Y, Qt::ControlModifier);
         }},
        {"loading font 2",
         [&](MainWindow &e) {
             FontBuffer fonts{};
             fonts.fill(0x5A);
             const QString file = path(QStringLiteral("striped.fnt"));
             // A failed ASSERT returns from this lambda only, so the loop would still compare
             // pictures although no file had been loaded.
             ASSERT_TRUE(writeFontFile(file, FontSlot::Font1, fonts));
             fake.fileNames = {file};
             load2Button(e)->click();
         }},
        {"loading a view file with its fonts",
         [&](MainWindow &e) {
             // Fonts, cells and line fonts are all filled with values other than startMixed gives,
             // so each of the three has to reach the pictures.
             Document other = e.document();
             other.fonts.fill(0x33);
             other.viewCells.fill(0x21);
             other.lineFonts.fill(2);
             const QString file = path(QStringLiteral("other.atrview"));
             ASSERT_TRUE(writeViewFile(file, other));
             fake.fileNames = {file};
             fake.answers = {true};
             loadViewButton(e)->click();
         }},
        {"New",
         [&](MainWindow &e) {
             fake.answers = {true};
             newButton(e)->click();
         }},
    };
    // The setup runs again for every command, so that each is judged from the same mixed view.
    for (const Command &command : commands) {
        MainWindow &e = startMixed();
        command.run(e);
        expectPicturesFollowTheData(e, command.name);
    }
}

// Each four-colour pixel is 40 by 20 in the pixel editor: a press at either edge of one
// paints that pixel alone, and the panel, the view and the editor show the result.
TEST_F(PicturesFollow, FourColourPaintingHitsThePixelUnderThePointer)
{
    MainWindow &e = startMixed();
    modeButton(e)->click();
    key(Qt::Key_2); // value 2 paints
    constexpr int Row = 3;
    // Row 3 of character 0x21, with 8 bytes to a character: byte 33 * 8 + 3 = 267.
    const int byte = characterOffset(0x21) + Row;
    changeDocument(e)->fonts[size_t(byte)] = 0;
    for (int column = 0; column < 4; ++column) {
        // The leftmost pixel is the top two bits and value 2 is binary 10, so columns 0 to 3 give
        // 0x80, 0x20, 0x08 and 0x02. The second press with the same value sets the pixel back to
        // 0, so the next column starts from an empty byte again.
        const std::pair<QPoint, quint8> presses[] = {
            {QPoint(40 * column, 20 * Row), quint8(0x80 >> (2 * column))},
            {QPoint(40 * column + 39, 20 * Row + 19), 0}, // the same pixel, painted back
        };
        for (const auto &[point, expected] : presses) {
            SCOPED_TRACE(testing::Message() << "pixel " << column << " at " << point.x());
            press(pixelEditorImage(e), point);
            release(pixelEditorImage(e), point);
            EXPECT_EQ(e.document().fonts[size_t(byte)], expected);
            expectPicturesFollowTheData(e, "a four-colour press");
            // The copy keeps what the press itself painted; a full redraw must then give the same
            // image, or the press had left part of it stale.
            const QImage painted = pixelEditorImage(e)->image();
            e.pixelEditor().redrawPixelEditor();
            EXPECT_EQ(pixelEditorImage(e)->image(), painted) << "the pixel editor";
        }
    }
}
