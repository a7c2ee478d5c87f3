// The usage map over the font panel, where the view uses a character, and compaction, in
// the window: what the user sees, pixel by pixel.
#include "UsageMap.h"
#include "CharacterUsage.h"
#include "ClipboardBlock.h"
#include "Compaction.h"
#include "ConfirmationNote.h"
#include "FontPanel.h"
#include "ViewFile.h"
#include "ViewRender.h"

#include "support/EditorFixture.h"

#include <QPainter>

#include <functional>

using namespace glyphor;

namespace {

// The point lies five pixels inside a 16-pixel cell, so cell(30, 20) is (485, 325). The rows of
// the line font strip have the same height, which is why cell(0, 11) also hits row 11 there.
QPoint cell(int column, int row)
{
    return QPoint(16 * column + 5, 16 * row + 5);
}

QPoint panelPoint(int index)
{
    return cellCorner(index) + QPoint(5, 5);
}

QCheckBox *usageBox(const MainWindow &e)
{
    return formChild<QCheckBox>(e, "usageBox");
}

QLabel *usageLabel(const MainWindow &e)
{
    return formChild<QLabel>(e, "usageLabel");
}

// What an image view shows on the screen, its margin cut off.
QImage shown(ImageView *view)
{
    // The grab holds the overlays as they are painted on the screen, which image() and
    // shownImage() do not. RGB32 on both sides keeps a mere difference of image format out of the
    // comparisons.
    return view->grab()
        .toImage()
        .convertToFormat(QImage::Format_RGB32)
        .copy(QRect(QPoint(view->margin(), view->margin()), view->shownSize()));
}

// The picture with `paint` over it, as the image view paints its overlays.
QImage paintedOver(const QImage &picture, const std::function<void(QPainter &)> &paint)
{
    // Painting here leaves `picture` as it was, since QImage makes its own copy of shared pixels
    // before they are written.
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&out);
    paint(painter);
    return out;
}

// This counts afresh from the document on every call, so that the tests can compare it with the
// counts the window keeps.
CharacterUsage shownUsage(const Document &d)
{
    return countCharacterUsage(d.viewCells, d.lineFonts, d.viewWidth());
}

// The panel as it must show with the map on: the fonts, a map drawn afresh from the
// view's cells, and the frames over both.
QImage panelWithMap(const MainWindow &e)
{
    QImage map = newUsageMapImage();
    drawUsageMap(map, shownUsage(e.document()));
    return paintedOver(panelImage(e)->image(), [&](QPainter &p) {
        p.drawImage(0, 0, map);
        e.overlays().paintPanel(p);
    });
}

// `marked` is an index of the panel, so values from 256 on mean characters of font 2. The marks go
// under the frames.
QImage viewWithMarks(const MainWindow &e, int marked)
{
    const Document &d = e.document();
    return paintedOver(viewImage(e)->shownImage(), [&](QPainter &p) {
        paintWhereUsed(p, d.viewCells, d.lineFonts, d.viewWidth(), marked);
        e.overlays().paintView(p);
    });
}

QImage viewWithFrames(const MainWindow &e)
{
    return paintedOver(viewImage(e)->shownImage(), [&](QPainter &p) { e.overlays().paintView(p); });
}

struct Command
{
    const char *name;
    std::function<void(MainWindow &)> run;
};

} // namespace

class UsageMap : public EditorTest
{
protected:
    // An empty view but for character $21 in 12 cells of 3 rows, one of them in a font-2
    // row, $A1 once, and $60, a copy of $21's drawing, once.
    MainWindow &startCounted()
    {
        MainWindow &e = start();
        {
            FixtureChange d = changeDocument(e);
            d->viewCells.fill(0);
            // The copy gives compaction two equal drawings in font 1 that are both in the view, so
            // merging them has to change the counts.
            std::copy_n(d->fonts.begin() + 0x21 * CharBytes, CharBytes,
                        d->fonts.begin() + 0x60 * CharBytes);
            d->viewCells[size_t(viewCell(25, 16))] = 0x60;
            // Rows 10, 11 and 12 take five cells each and row 14 takes two, 17 in all. Row 12 is
            // switched to font 2 below, so font 1's $21 has 5 + 5 + 2 = 12 cells in three rows and
            // font 2's has the other 5.
            for (int column = 0; column < 5; ++column)
                for (int row : {10, 11, 12})
                    d->viewCells[size_t(viewCell(column, row))] = 0x21;
            for (int row : {14})
                for (int column = 0; column < 2; ++column)
                    d->viewCells[size_t(viewCell(column, row))] = 0x21;
            d->lineFonts[12] = 2;
            // $A1 is $21 with the top bit set, the inverse character, and it is counted apart from
            // $21.
            d->viewCells[size_t(viewCell(20, 15))] = 0xA1;
        }
        e.editor().takeInitialSnapshot();
        // While the pointer is not on the panel the marks follow the selected character, so the
        // first pictures with the map on have $21 marked.
        e.editor().select(0x21);
        return e;
    }
};

TEST_F(UsageMap, OffEveryPixelIsAsWithoutItAndOnTheMapLiesOverThePanel)
{
    MainWindow &e = startCounted();
    EXPECT_FALSE(usageBox(e)->isChecked());
    EXPECT_EQ(usageBox(e)->geometry(), QRect(616, 422, 66, 17));
    EXPECT_EQ(usageBox(e)->text(), QStringLiteral("Usage"));
    EXPECT_EQ(usageBox(e)->toolTip(),
              QStringLiteral("Show how often the view uses each character"));
    EXPECT_FALSE(usageLabel(e)->isVisible());
    const QImage panelOff = shown(panelImage(e)), viewOff = shown(viewImage(e));
    EXPECT_EQ(panelOff, paintedOver(panelImage(e)->image(),
                                    [&](QPainter &p) { e.overlays().paintPanel(p); }));
    EXPECT_EQ(viewOff, viewWithFrames(e));
    // These pictures are without overlays. As QImage copies they keep their pixels even if the
    // window paints on its own ones later, so a map drawn into them would show up as a difference.
    const QImage panelCache = panelImage(e)->image(), viewPicture = viewImage(e)->shownImage();

    usageBox(e)->click();
    EXPECT_EQ(shown(panelImage(e)), panelWithMap(e));
    // Without this check the test would also pass if drawUsageMap drew nothing, since panelWithMap
    // uses the same function.
    EXPECT_NE(shown(panelImage(e)), panelOff);
    EXPECT_EQ(shown(viewImage(e)), viewWithMarks(e, 0x21));
    // The view copies its cells from the panel: the map never reaches either picture.
    EXPECT_EQ(panelImage(e)->image(), panelCache);
    EXPECT_EQ(viewImage(e)->shownImage(), viewPicture);

    usageBox(e)->click();
    EXPECT_EQ(shown(panelImage(e)), panelOff);
    EXPECT_EQ(shown(viewImage(e)), viewOff);
    EXPECT_FALSE(usageLabel(e)->isVisible());
}

TEST_F(UsageMap, ThePointerOnACellShowsHowOftenAndWhereItIsUsed)
{
    MainWindow &e = startCounted();
    usageBox(e)->click();
    const QString panelLabel = characterLabel(e)->text(), viewLabel = viewCharacterLabel(e)->text();
    struct Case
    {
        int index;
        const char *said;
    };
    // The texts cover singular and plural apart for times and rows. 256 + $21 is font 2's $21,
    // whose five cells all lie in row 12, and $7F is in no cell.
    const Case cases[] = {
        {0x21, "Used 12 times in 3 rows"},
        {0xA1, "Used 1 time in 1 row"},
        {256 + 0x21, "Used 5 times in 1 row"},
        {0x7F, "Not used"},
    };
    for (const Case &c : cases) {
        // No button is down, so this is a plain move: the marks must follow the pointer and not
        // the selected $21.
        moveWithButton(panelImage(e), panelPoint(c.index), Qt::NoButton);
        EXPECT_EQ(usageLabel(e)->text().toStdString(), c.said) << c.index;
        EXPECT_EQ(shown(viewImage(e)), viewWithMarks(e, c.index)) << c.index;
    }
    EXPECT_TRUE(usageLabel(e)->isVisible());
    EXPECT_GE(usageLabel(e)->x(), 640);
    EXPECT_LE(usageLabel(e)->geometry().right(), 1048);
    EXPECT_EQ(characterLabel(e)->text(), panelLabel);
    EXPECT_EQ(viewCharacterLabel(e)->text(), viewLabel);

    // Away from the panel the selected character's cells are marked.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(panelImage(e), &leave);
    e.editor().select(0xA1);
    EXPECT_EQ(usageLabel(e)->text().toStdString(), "Used 1 time in 1 row");
    EXPECT_EQ(shown(viewImage(e)), viewWithMarks(e, 0xA1));
    // This shows that the marks change at least one pixel; otherwise the comparison above would
    // prove nothing.
    EXPECT_NE(viewWithMarks(e, 0xA1), viewWithFrames(e));
}

TEST_F(UsageMap, ANoteAfterASaveCoversTheLabelForItsFewSeconds)
{
    MainWindow &e = startCounted();
    usageBox(e)->click();
    // childAt gives the topmost visible child at a point, so it tells which of two overlapping
    // widgets the user sees.
    const QPoint onLabel = usageLabel(e)->geometry().center();
    EXPECT_EQ(e.childAt(onLabel), usageLabel(e));
    auto *note = e.findChild<ConfirmationNote *>();
    ASSERT_NE(note, nullptr);
    note->showBeside(saveViewButton(e), QStringLiteral("Saved \"/tmp/x.atrview\""));
    EXPECT_EQ(e.childAt(onLabel), note);
    // Hiding the note here stands for the end of its time, so the test need not wait for it.
    note->hide();
    EXPECT_EQ(e.childAt(onLabel), usageLabel(e));
}

TEST_F(UsageMap, FollowsEveryEditAtOnce)
{
    // Four cells need eight digits of codes, 21, A1, 00 and 41, and 64 digits of drawings, 16 for
    // each character.
    const QString twoByTwo =
        writeClipboardBlock({2, 2, QStringLiteral("21A10041"), QString(64, u'C')});
    // Each command must change the counts of the starting view, as the loop checks that before it
    // looks at the map. Switching row 11 moves its five $21 to the other font, from 12 to 7 in
    // font 1 and from 5 to 10 in font 2. The width switch brings 8 more columns of 26 rows into
    // the count, 208 empty cells.
    const std::vector<Command> commands = {
        {"placing the character", [&](MainWindow &e) { press(viewImage(e), cell(30, 20)); }},
        {"placing it by a drag",
         [&](MainWindow &e) {
             press(viewImage(e), cell(2, 20));
             moveWithButton(viewImage(e), cell(6, 20), Qt::LeftButton);
             release(viewImage(e), cell(6, 20));
         }},
        {"pasting a block into the view",
         [&](MainWindow &e) {
             megaCopyButton(e)->click();
             fake.clipboard = twoByTwo;
             key(Qt::Key_V, Qt::ControlModifier);
             press(viewImage(e), cell(4, 7));
         }},
        {"switching a line's font", [&](MainWindow &e) { press(lineFontStrip(e), cell(0, 11)); }},
        {"the width switch", [&](MainWindow &e) { fortyColumnsBox(e)->click(); }},
        {"clearing the view",
         [&](MainWindow &e) {
             fake.answers = {true};
             clearViewButton(e)->click();
         }},
        {"loading a view",
         [&](MainWindow &e) {
             Document other = e.document();
             other.viewCells.fill(0x41);
             other.lineFonts.fill(2);
             other.fortyColumns = true;
             const QString file = path(QStringLiteral("other.atrview"));
             ASSERT_TRUE(writeViewFile(file, other));
             fake.fileNames = {file};
             fake.answers = {true};
             loadViewButton(e)->click();
         }},
        {"compacting", [&](MainWindow &) { key(Qt::Key_K, Qt::ControlModifier); }},
        {"undoing a compaction",
         [&](MainWindow &e) {
             // A compaction and its undo alone would end at the starting view, with counts equal
             // to `before`. The character placed first is still there after the undo and makes
             // them differ.
             press(viewImage(e), cell(30, 20));
             key(Qt::Key_K, Qt::ControlModifier);
             key(Qt::Key_Z, Qt::ControlModifier);
         }},
        {"redoing a compaction",
         [&](MainWindow &) {
             key(Qt::Key_K, Qt::ControlModifier);
             key(Qt::Key_Z, Qt::ControlModifier);
             key(Qt::Key_Y, Qt::ControlModifier);
         }},
    };
    for (const Command &command : commands) {
        MainWindow &e = startCounted();
        usageBox(e)->click();
        const CharacterUsage before = e.usageMap().usage();
        command.run(e);
        EXPECT_NE(shownUsage(e.document()).cells, before.cells) << command.name;
        EXPECT_EQ(e.usageMap().usage().cells, shownUsage(e.document()).cells) << command.name;
        EXPECT_EQ(shown(panelImage(e)), panelWithMap(e)) << command.name;
    }
}

class Compact : public EditorTest
{
protected:
    // Three drawings twice in font 1 and one in font 2, used in shown and hidden columns,
    // inverse and in font-2 rows.
    MainWindow &startWithDuplicates()
    {
        MainWindow &e = start();
        {
            FixtureChange d = changeDocument(e);
            // `font` counts from 0 here while lineFonts counts from 1, so copy(1, ...) goes with
            // rows whose line font is 2.
            auto copy = [&](int font, int from, int to) {
                std::copy_n(d->fonts.begin() + font * FontBytes + from * CharBytes, CharBytes,
                            d->fonts.begin() + font * FontBytes + to * CharBytes);
            };
            copy(0, 0x21, 0x50);
            copy(0, 0x22, 0x51);
            copy(0, 0x23, 0x52);
            copy(1, 0x24, 0x53);
            d->viewCells[size_t(viewCell(3, 5))] = 0x50;
            // $D1 is $51 with the top bit set, so the duplicate is used in inverse here. Merging
            // must keep that bit, or the cell would look different.
            d->viewCells[size_t(viewCell(4, 5))] = 0xD1;
            // Column 36 is hidden at 32 columns and shown at 40, the two widths the test below
            // runs with.
            d->viewCells[size_t(viewCell(36, 6))] = 0x52;
            d->viewCells[size_t(viewCell(5, 7))] = 0x53;
            d->lineFonts[7] = 2;
        }
        e.editor().takeInitialSnapshot();
        return e;
    }
};

TEST_F(Compact, CtrlKMergesReportsAndKeepsTheViewAsOneUndoStep)
{
    struct Setup
    {
        const char *name;
        bool fourColour, forty;
    };
    for (const Setup &s : {Setup{"text mode, 32 columns", false, false},
                           Setup{"four-colour mode, 40 columns", true, true}}) {
        SCOPED_TRACE(s.name);
        MainWindow &e = startWithDuplicates();
        // The count of one message below has to be about this round alone.
        fake.messages.clear();
        if (s.fourColour)
            modeButton(e)->click();
        if (s.forty)
            fortyColumnsBox(e)->click();
        const Document before = e.document();
        const QImage viewBefore = viewImage(e)->shownImage();
        const Compaction expected = compactCharacters(before, false);
        // The test stops here if there was nothing to merge, as the checks below would then hold
        // without any compaction.
        ASSERT_NE(expected.document, before);

        key(Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(e.document(), expected.document);
        EXPECT_EQ(viewImage(e)->shownImage(), viewBefore);
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.messages[0].text, compactionReportText(expected.report));
        EXPECT_FALSE(fake.messages[0].question);

        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(e.document(), before);
        key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(e.document(), expected.document);
        EXPECT_EQ(viewImage(e)->shownImage(), viewBefore);
    }
}

TEST_F(Compact, IsAnActionOfItsOwnKeyAndRestsInMegaCopyMode)
{
    MainWindow &e = startWithDuplicates();
    const QAction *compact = formChild<QAction>(e, "compact");
    EXPECT_EQ(compact->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    EXPECT_EQ(compact->toolTip(), QStringLiteral("Compact (Ctrl+K)"));
    // This mode disables the action, and the shortcut of a disabled action does not fire, so the
    // key below must change nothing and show no message.
    megaCopyButton(e)->click();
    EXPECT_FALSE(compact->isEnabled());
    const Document before = e.document();
    key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(e.document(), before);
    EXPECT_TRUE(fake.messages.empty());
    megaCopyButton(e)->click();
    EXPECT_TRUE(compact->isEnabled());
}
