#include "CharMatrix.h"
#include "FontPanel.h"

#include "support/EditorFixture.h"

#include <QListWidget>

using namespace glyphor;

namespace {

void copyCharacter(TMainForm &e, int from, int to)
{
    FixtureChange d = changeDocument(e);
    std::copy_n(d->ft.begin() + CharDataOffset(quint16(from)), 8,
                d->ft.begin() + CharDataOffset(quint16(to)));
}

// Where the marker stands after each of `ticks` timer ticks; -1 while hidden.
std::vector<int> marks(TMainForm &e, int ticks)
{
    std::vector<int> seen;
    for (int i = 0; i < ticks; ++i) {
        e.fontPanel().TimerDuplicatesTimer();
        seen.push_back(e.overlays().ShapeDupes.visible ? e.fontPanel().duplicate() : -1);
    }
    return seen;
}

} // namespace

class Duplicates : public EditorTest
{
protected:
    TMainForm &startWithCopiesOf3()
    {
        TMainForm &e = start();
        for (int c : {5, 9, 127})
            copyCharacter(e, 3, c);
        copyCharacter(e, 3, 256 + 3 + 1); // font 2's character 4: never counts
        cb_dupes(e)->click();
        return e;
    }
};

TEST_F(Duplicates, MarkerWalksTheDuplicatesOfTheSelectedCharacter)
{
    TMainForm &e = startWithCopiesOf3();
    e.editor().select(3);
    EXPECT_TRUE(TimerDuplicates(e)->isActive());
    EXPECT_EQ(TimerDuplicates(e)->interval(), 100);
    EXPECT_FALSE(e.overlays().ShapeDupes.visible); // shown at the first tick
    EXPECT_EQ(marks(e, 4), (std::vector<int>{5, 9, 127, 5}));
    EXPECT_EQ(e.overlays().ShapeDupes.rect, QRect(cellCorner(5) - QPoint(2, 2), QSize(20, 20)));
    e.editor().select(131);
    EXPECT_EQ(marks(e, 3), (std::vector<int>{133, 137, 255}));
}

TEST_F(Duplicates, OnlyTheMarkersDotsAndHatchCombineWithThePixelsBeneath)
{
    TMainForm &e = startWithCopiesOf3();
    e.editor().select(3);
    marks(e, 1);
    const QRect box = e.overlays().ShapeDupes.rect;
    ASSERT_TRUE(e.overlays().ShapeDupes.visible);
    const QImage beneath = I_fn(e)->image();
    const QImage shown = I_fn(e)->grab().toImage();
    const int margin = I_fn(e)->margin();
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
    TMainForm &e = startWithCopiesOf3();
    copyCharacter(e, 40, 41);
    e.editor().select(40);
    EXPECT_EQ(marks(e, 3), (std::vector<int>{41, 41, 41}));
    e.editor().select(50); // no duplicate: hidden at once
    EXPECT_FALSE(TimerDuplicates(e)->isActive());
    EXPECT_FALSE(e.overlays().ShapeDupes.visible);
    e.editor().select(3);
    marks(e, 1);
    cb_dupes(e)->click();
    EXPECT_FALSE(e.overlays().ShapeDupes.visible);
    EXPECT_FALSE(TimerDuplicates(e)->isActive());
    e.editor().select(5); // no search while unchecked
    EXPECT_FALSE(TimerDuplicates(e)->isActive());
}

TEST_F(Duplicates, EditingAwayFromTheDuplicatesHidesTheMarker)
{
    TMainForm &e = startWithCopiesOf3();
    e.editor().select(3);
    marks(e, 1);
    click(i_ch(e), QPoint(5, 5));
    EXPECT_FALSE(e.overlays().ShapeDupes.visible);
    EXPECT_FALSE(TimerDuplicates(e)->isActive());
}

TEST_F(Duplicates, ClickingTheMarkerSelectsTheDuplicateAndMegaCopyStopsIt)
{
    TMainForm &e = startWithCopiesOf3();
    e.editor().select(3);
    marks(e, 2); // on 9
    click(I_fn(e), e.overlays().ShapeDupes.rect.center());
    EXPECT_EQ(e.editor().selected(), 9);
    EXPECT_TRUE(TimerDuplicates(e)->isActive());
    SpeedButtonMegaCopy(e)->click();
    EXPECT_FALSE(cb_dupes(e)->isEnabled());
    EXPECT_FALSE(TimerDuplicates(e)->isActive());
    EXPECT_FALSE(e.overlays().ShapeDupes.visible);
    SpeedButtonMegaCopy(e)->click();
    EXPECT_TRUE(TimerDuplicates(e)->isActive());
}

using Recolour = EditorTest;

TEST_F(Recolour, ExchangesTwoPixelValuesOfTheSelectedCharacter)
{
    TMainForm &e = start();
    b_gfx(e)->click();
    e.editor().select(130);                              // inverse of character 2
    std::fill_n(changeDocument(e)->ft.begin() + 16, 8, quint8(0x0F)); // values 0, 0, 3, 3
    const FontBuffer others = e.document().ft;
    b_colorSwSetup(e)->click();
    EXPECT_TRUE(p_color_switch(e)->isVisible());
    EXPECT_EQ(lb_cs1(e)->item(3)->text(), QStringLiteral("PF2 (11)"));
    lb_cs2(e)->setCurrentRow(3);
    EXPECT_EQ(i_rec2(e)->image().pixel(40, 14), e.document().palette[e.document().cpal[4]]);
    b_colorSwitch(e)->click();
    EXPECT_EQ(fontBytes(16, 8), QByteArray(8, char(0xF0)));
    // The inverse cell shows the former background in register 5 now.
    EXPECT_EQ(I_fn(e)->image().pixel(cellCorner(130)), e.document().palette[e.document().cpal[5]]);
    b_colorSwitch(e)->click();
    EXPECT_EQ(e.document().ft, others);
    lb_cs1(e)->setCurrentRow(2);
    lb_cs2(e)->setCurrentRow(2);
    b_colorSwitch(e)->click();
    EXPECT_EQ(e.document().ft, others);
    EXPECT_TRUE(Undo_Font(e)->isEnabled() == e.editor().selectedCharacterEdited());
}

TEST_F(Recolour, AvailableOnlyInFourColourModeOutsideMegaCopy)
{
    TMainForm &e = start();
    EXPECT_FALSE(b_colorSwitch(e)->isEnabled());
    EXPECT_FALSE(b_colorSwSetup(e)->isEnabled());
    EXPECT_EQ(lb_cs1(e)->currentRow(), 0);
    EXPECT_EQ(i_rec1(e)->image().pixel(40, 14), e.document().palette[e.document().cpal[1]]);
    b_gfx(e)->click();
    b_colorSwSetup(e)->click();
    SpeedButtonMegaCopy(e)->click();
    EXPECT_FALSE(p_color_switch(e)->isVisible());
    EXPECT_FALSE(b_colorSwitch(e)->isEnabled());
    SpeedButtonMegaCopy(e)->click();
    EXPECT_TRUE(b_colorSwitch(e)->isEnabled());
}
