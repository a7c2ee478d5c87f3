#include "CharMatrix.h"
#include "FontPanel.h"

#include "support/EditorFixture.h"

#include <QListWidget>

using namespace glyphor;

namespace {

void copyCharacter(MainWindow &e, int from, int to)
{
    FixtureChange d = changeDocument(e);
    std::copy_n(d->fonts.begin() + characterOffset(quint16(from)), 8,
                d->fonts.begin() + characterOffset(quint16(to)));
}

// Where the marker stands after each of `ticks` timer ticks; -1 while hidden.
std::vector<int> marks(MainWindow &e, int ticks)
{
    std::vector<int> seen;
    for (int i = 0; i < ticks; ++i) {
        e.fontPanel().stepDuplicateMarker();
        seen.push_back(e.overlays().duplicateFrame.visible ? e.fontPanel().duplicate() : -1);
    }
    return seen;
}

} // namespace

class Duplicates : public EditorTest
{
protected:
    MainWindow &startWithCopiesOf3()
    {
        MainWindow &e = start();
        for (int c : {5, 9, 127})
            copyCharacter(e, 3, c);
        copyCharacter(e, 3, 256 + 3 + 1); // font 2's character 4: never counts
        duplicatesBox(e)->click();
        return e;
    }
};

TEST_F(Duplicates, MarkerWalksTheDuplicatesOfTheSelectedCharacter)
{
    MainWindow &e = startWithCopiesOf3();
    e.editor().select(3);
    EXPECT_TRUE(duplicatesTimer(e)->isActive());
    EXPECT_EQ(duplicatesTimer(e)->interval(), 100);
    EXPECT_FALSE(e.overlays().duplicateFrame.visible); // shown at the first tick
    EXPECT_EQ(marks(e, 4), (std::vector<int>{5, 9, 127, 5}));
    EXPECT_EQ(e.overlays().duplicateFrame.rect, QRect(cellCorner(5) - QPoint(2, 2), QSize(20, 20)));
    e.editor().select(131);
    EXPECT_EQ(marks(e, 3), (std::vector<int>{133, 137, 255}));
}

TEST_F(Duplicates, OnlyTheMarkersDotsAndHatchCombineWithThePixelsBeneath)
{
    MainWindow &e = startWithCopiesOf3();
    e.editor().select(3);
    marks(e, 1);
    const QRect box = e.overlays().duplicateFrame.rect;
    ASSERT_TRUE(e.overlays().duplicateFrame.visible);
    const QImage beneath = panelImage(e)->image();
    const QImage shown = panelImage(e)->grab().toImage();
    const int margin = panelImage(e)->margin();
    int combined = 0, untouched = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (!beneath.rect().contains(x, y))
                continue;
            const QRgb under = beneath.pixel(x, y) & RGB_MASK;
            const QRgb seen = shown.pixel(x + margin, y + margin) & RGB_MASK;
            const QRgb ink = ~(0x00FF00u ^ under) & RGB_MASK;
            if (seen == under)
                ++untouched;
            else if (seen == ink)
                ++combined;
            else
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is neither as beneath "
                              << "nor combined with the marker's colour";
        }
    }
    EXPECT_GT(combined, 40);
    EXPECT_GT(untouched, 100); // the gaps of the dots and between the hatch lines
}

TEST_F(Duplicates, SingleNoneAndUnchecking)
{
    MainWindow &e = startWithCopiesOf3();
    copyCharacter(e, 40, 41);
    e.editor().select(40);
    EXPECT_EQ(marks(e, 3), (std::vector<int>{41, 41, 41}));
    e.editor().select(50); // no duplicate: hidden at once
    EXPECT_FALSE(duplicatesTimer(e)->isActive());
    EXPECT_FALSE(e.overlays().duplicateFrame.visible);
    e.editor().select(3);
    marks(e, 1);
    duplicatesBox(e)->click();
    EXPECT_FALSE(e.overlays().duplicateFrame.visible);
    EXPECT_FALSE(duplicatesTimer(e)->isActive());
    e.editor().select(5); // no search while unchecked
    EXPECT_FALSE(duplicatesTimer(e)->isActive());
}

TEST_F(Duplicates, EditingAwayFromTheDuplicatesHidesTheMarker)
{
    MainWindow &e = startWithCopiesOf3();
    e.editor().select(3);
    marks(e, 1);
    click(pixelEditorImage(e), QPoint(5, 5));
    EXPECT_FALSE(e.overlays().duplicateFrame.visible);
    EXPECT_FALSE(duplicatesTimer(e)->isActive());
}

// A character and its one copy: any transformation that makes them differ leaves no
// duplicate to mark, at once and not at the next tick.
TEST_F(Duplicates, TransformingAwayFromTheOnlyDuplicateHidesTheMarker)
{
    const Transform transforms[] = {
        Transform::RotateLeft,     Transform::RotateRight, Transform::MirrorHorizontal,
        Transform::MirrorVertical, Transform::ShiftLeft,   Transform::ShiftRight,
        Transform::ShiftUp,        Transform::ShiftDown,   Transform::Invert};
    for (const Transform op : transforms) {
        SCOPED_TRACE(int(op));
        MainWindow &e = start();
        {
            FixtureChange d = changeDocument(e);
            const quint8 lopsided[8] = {0xF0, 0x0C, 0x02, 0, 0, 0, 0, 0x01};
            for (const int c : {40, 41})
                std::copy_n(lopsided, 8, d->fonts.begin() + characterOffset(quint16(c)));
        }
        duplicatesBox(e)->click();
        e.editor().select(40);
        ASSERT_EQ(marks(e, 1), std::vector<int>{41});
        e.pixelEditor().transform(op);
        EXPECT_FALSE(e.overlays().duplicateFrame.visible);
        EXPECT_FALSE(duplicatesTimer(e)->isActive());
    }
}

TEST_F(Duplicates, ClickingTheMarkerSelectsTheDuplicateAndMegaCopyStopsIt)
{
    MainWindow &e = startWithCopiesOf3();
    e.editor().select(3);
    marks(e, 2); // on 9
    click(panelImage(e), e.overlays().duplicateFrame.rect.center());
    EXPECT_EQ(e.editor().selected(), 9);
    EXPECT_TRUE(duplicatesTimer(e)->isActive());
    megaCopyButton(e)->click();
    EXPECT_FALSE(duplicatesBox(e)->isEnabled());
    EXPECT_FALSE(duplicatesTimer(e)->isActive());
    EXPECT_FALSE(e.overlays().duplicateFrame.visible);
    megaCopyButton(e)->click();
    EXPECT_TRUE(duplicatesTimer(e)->isActive());
}

using Recolour = EditorTest;

TEST_F(Recolour, ExchangesTwoPixelValuesOfTheSelectedCharacter)
{
    MainWindow &e = start();
    modeButton(e)->click();
    e.editor().select(130);                              // inverse of character 2
    std::fill_n(changeDocument(e)->fonts.begin() + 16, 8, quint8(0x0F)); // values 0, 0, 3, 3
    const FontBuffer others = e.document().fonts;
    recolourSetupButton(e)->click();
    EXPECT_TRUE(recolourPanel(e)->isVisible());
    EXPECT_EQ(recolourList1(e)->item(3)->text(), QStringLiteral("PF2 (11)"));
    recolourList2(e)->setCurrentRow(3);
    EXPECT_EQ(recolourSwatch2(e)->image().pixel(40, 14), e.document().palette[e.document().registers[4]]);
    recolourButton(e)->click();
    EXPECT_EQ(fontBytes(16, 8), QByteArray(8, char(0xF0)));
    // The inverse cell shows the former background in register 5 now.
    EXPECT_EQ(panelImage(e)->image().pixel(cellCorner(130)), e.document().palette[e.document().registers[5]]);
    recolourButton(e)->click();
    EXPECT_EQ(e.document().fonts, others);
    recolourList1(e)->setCurrentRow(2);
    recolourList2(e)->setCurrentRow(2);
    recolourButton(e)->click();
    EXPECT_EQ(e.document().fonts, others);
    EXPECT_TRUE(undo(e)->isEnabled() == e.editor().selectedCharacterEdited());
}

TEST_F(Recolour, AvailableOnlyInFourColourModeOutsideMegaCopy)
{
    MainWindow &e = start();
    EXPECT_FALSE(recolourButton(e)->isEnabled());
    EXPECT_FALSE(recolourSetupButton(e)->isEnabled());
    EXPECT_EQ(recolourList1(e)->currentRow(), 0);
    EXPECT_EQ(recolourSwatch1(e)->image().pixel(40, 14), e.document().palette[e.document().registers[1]]);
    modeButton(e)->click();
    recolourSetupButton(e)->click();
    megaCopyButton(e)->click();
    EXPECT_FALSE(recolourPanel(e)->isVisible());
    EXPECT_FALSE(recolourButton(e)->isEnabled());
    megaCopyButton(e)->click();
    EXPECT_TRUE(recolourButton(e)->isEnabled());
}
