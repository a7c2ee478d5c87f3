#include "CharMatrix.h"
#include "FontPanel.h"

#include "support/EditorFixture.h"

#include <QListWidget>

namespace {

void copyCharacter(TMainForm &e, int from, int to)
{
    std::copy_n(e.ft.begin() + CharDataOffset(quint16(from)), 8,
                e.ft.begin() + CharDataOffset(quint16(to)));
}

// Where the marker stands after each of `ticks` timer ticks; -1 while hidden.
std::vector<int> marks(TMainForm &e, int ticks)
{
    std::vector<int> seen;
    for (int i = 0; i < ticks; ++i) {
        e.TimerDuplicatesTimer();
        seen.push_back(e.ShapeDupes.visible ? e.duplicateCharacterIndex : -1);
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
        e.cb_dupes->click();
        return e;
    }
};

TEST_F(Duplicates, MarkerWalksTheDuplicatesOfTheSelectedCharacter)
{
    TMainForm &e = startWithCopiesOf3();
    e.SelectCell(3);
    EXPECT_TRUE(e.TimerDuplicates->isActive());
    EXPECT_EQ(e.TimerDuplicates->interval(), 100);
    EXPECT_FALSE(e.ShapeDupes.visible); // shown at the first tick
    EXPECT_EQ(marks(e, 4), (std::vector<int>{5, 9, 127, 5}));
    EXPECT_EQ(e.ShapeDupes.rect, QRect(CellCorner(5) - QPoint(2, 2), QSize(20, 20)));
    e.SelectCell(131);
    EXPECT_EQ(marks(e, 3), (std::vector<int>{133, 137, 255}));
}

TEST_F(Duplicates, SingleNoneAndUnchecking)
{
    TMainForm &e = startWithCopiesOf3();
    copyCharacter(e, 40, 41);
    e.SelectCell(40);
    EXPECT_EQ(marks(e, 3), (std::vector<int>{41, 41, 41}));
    e.SelectCell(50); // no duplicate: hidden at once
    EXPECT_FALSE(e.TimerDuplicates->isActive());
    EXPECT_FALSE(e.ShapeDupes.visible);
    e.SelectCell(3);
    marks(e, 1);
    e.cb_dupes->click();
    EXPECT_FALSE(e.ShapeDupes.visible);
    EXPECT_FALSE(e.TimerDuplicates->isActive());
    e.SelectCell(5); // no search while unchecked
    EXPECT_FALSE(e.TimerDuplicates->isActive());
}

TEST_F(Duplicates, EditingAwayFromTheDuplicatesHidesTheMarker)
{
    TMainForm &e = startWithCopiesOf3();
    e.SelectCell(3);
    marks(e, 1);
    click(e.i_ch, QPoint(5, 5));
    EXPECT_FALSE(e.ShapeDupes.visible);
    EXPECT_FALSE(e.TimerDuplicates->isActive());
}

TEST_F(Duplicates, ClickingTheMarkerSelectsTheDuplicateAndMegaCopyStopsIt)
{
    TMainForm &e = startWithCopiesOf3();
    e.SelectCell(3);
    marks(e, 2); // on 9
    click(e.I_fn, e.ShapeDupes.rect.center());
    EXPECT_EQ(e.selectedCharacterIndex, 9);
    EXPECT_TRUE(e.TimerDuplicates->isActive());
    e.SpeedButtonMegaCopy->click();
    EXPECT_FALSE(e.cb_dupes->isEnabled());
    EXPECT_FALSE(e.TimerDuplicates->isActive());
    EXPECT_FALSE(e.ShapeDupes.visible);
    e.SpeedButtonMegaCopy->click();
    EXPECT_TRUE(e.TimerDuplicates->isActive());
}

using Recolour = EditorTest;

TEST_F(Recolour, ExchangesTwoPixelValuesOfTheSelectedCharacter)
{
    TMainForm &e = start();
    e.b_gfx->click();
    e.SelectCell(130); // inverse of character 2
    std::fill_n(e.ft.begin() + 16, 8, quint8(0x0F)); // values 0, 0, 3, 3
    const TFontBuffer others = e.ft;
    e.b_colorSwSetup->click();
    EXPECT_TRUE(e.p_color_switch->isVisible());
    EXPECT_EQ(e.lb_cs1->item(3)->text(), QStringLiteral("PF2 (11)"));
    e.lb_cs2->setCurrentRow(3);
    EXPECT_EQ(e.i_rec2->image().pixel(40, 14), e.palette[e.cpal[4]]);
    e.b_colorSwitch->click();
    EXPECT_EQ(fontBytes(16, 8), QByteArray(8, char(0xF0)));
    // The inverse cell shows the former background in register 5 now.
    EXPECT_EQ(e.I_fn->image().pixel(CellCorner(130)), e.palette[e.cpal[5]]);
    e.b_colorSwitch->click();
    EXPECT_EQ(e.ft, others);
    e.lb_cs1->setCurrentRow(2);
    e.lb_cs2->setCurrentRow(2);
    e.b_colorSwitch->click();
    EXPECT_EQ(e.ft, others);
    EXPECT_TRUE(e.Undo_Font->isEnabled() == e.CharacterEdited());
}

TEST_F(Recolour, AvailableOnlyInFourColourModeOutsideMegaCopy)
{
    TMainForm &e = start();
    EXPECT_FALSE(e.b_colorSwitch->isEnabled());
    EXPECT_FALSE(e.b_colorSwSetup->isEnabled());
    EXPECT_EQ(e.lb_cs1->currentRow(), 0);
    EXPECT_EQ(e.i_rec1->image().pixel(40, 14), e.palette[e.cpal[1]]);
    e.b_gfx->click();
    e.b_colorSwSetup->click();
    e.SpeedButtonMegaCopy->click();
    EXPECT_FALSE(e.p_color_switch->isVisible());
    EXPECT_FALSE(e.b_colorSwitch->isEnabled());
    e.SpeedButtonMegaCopy->click();
    EXPECT_TRUE(e.b_colorSwitch->isEnabled());
}
