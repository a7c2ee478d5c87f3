#include "UndoRing.h"

#include <gtest/gtest.h>

#include <memory>

using namespace glyphor;

namespace {

struct Editor
{
    FontBuffer fonts{};
    UndoRing ring;
    quint16 selected = 0;
    Editor() { ring.retakeSnapshot(fonts); }
    UndoButtonState buttons() const
    {
        return undoButtonState(ring, ring.characterEdited(fonts, selected));
    }
    void edit(int value) { fonts[characterOffset(selected)] = quint8(value); }
    void select(quint16 index)
    {
        ring.addSnapshot(fonts, ring.characterEdited(fonts, selected));
        selected = index;
    }
};

constexpr UndoButtonState none{false, false}, undoOnly{true, false}, redoOnly{false, true},
    both{true, true};

} // namespace

TEST(UndoRing, StartsWithBothCommandsDisabled)
{
    Editor e;
    EXPECT_EQ(e.ring.index(), 0);
    EXPECT_EQ(e.ring.generation(0), 0);
    EXPECT_EQ(e.ring.generation(1), -1);
    EXPECT_EQ(e.buttons(), none);
}

TEST(UndoRing, PendingEditAllowsUndoAndRedoBringsItBack)
{
    Editor e;
    e.edit(0x42);
    EXPECT_EQ(e.buttons(), undoOnly);
    e.ring.stepBack(e.fonts, e.selected);
    EXPECT_EQ(e.fonts[0], 0);
    EXPECT_EQ(e.buttons(), redoOnly);
    ASSERT_TRUE(e.ring.stepForward(e.fonts));
    EXPECT_EQ(e.fonts[0], 0x42);
    EXPECT_EQ(e.buttons(), undoOnly);
    EXPECT_FALSE(e.ring.stepForward(e.fonts));
}

TEST(UndoRing, LeavingAnEditedCharacterSnapshotsIt)
{
    Editor e;
    e.edit(1); // character 0
    e.select(5);
    EXPECT_EQ(e.ring.index(), 1);
    EXPECT_EQ(e.buttons(), undoOnly);
    e.ring.stepBack(e.fonts, e.selected);
    EXPECT_EQ(e.fonts[0], 0);
    EXPECT_EQ(e.buttons(), redoOnly); // no older snapshot
    e.select(6);                      // nothing edited: no snapshot
    EXPECT_EQ(e.ring.index(), 0);
}

TEST(UndoRing, InverseAndFontTwoEditsAreDetected)
{
    for (quint16 index : {quint16(130), quint16(300), quint16(511)}) {
        Editor e;
        e.selected = index;
        e.edit(9);
        EXPECT_TRUE(e.ring.characterEdited(e.fonts, index));
        EXPECT_FALSE(e.ring.characterEdited(e.fonts, quint16(index ^ 1)));
    }
}

TEST(UndoRing, NewEditAfterUndoCutsTheRedoChain)
{
    Editor e;
    for (int v = 1; v <= 3; ++v) {
        e.edit(v);
        e.select(e.selected); // reselecting snapshots the edit
    }
    e.ring.stepBack(e.fonts, e.selected);
    e.ring.stepBack(e.fonts, e.selected);
    EXPECT_EQ(e.fonts[0], 1);
    EXPECT_EQ(e.buttons(), both);
    e.edit(9);
    EXPECT_EQ(e.buttons(), undoOnly);
    e.select(0);
    EXPECT_EQ(e.ring.generation(e.ring.nextIndex()), -1);
    EXPECT_FALSE(e.ring.stepForward(e.fonts));
}

TEST(UndoRing, HoldsAtMost249SnapshotsAndWraps)
{
    Editor e;
    for (int v = 1; v <= 300; ++v) {
        e.edit(v % 256);
        e.fonts[1] = quint8(v / 256);
        e.select(0);
    }
    EXPECT_EQ(e.ring.index(), 300 % 250);
    EXPECT_EQ(e.ring.generation(250), -1); // the 251st slot is never used
    int steps = 0;
    while (e.buttons().undo) {
        e.ring.stepBack(e.fonts, e.selected);
        ++steps;
    }
    EXPECT_EQ(steps, 248);
    EXPECT_EQ(e.ring.generation(e.ring.previousIndex()), -1);
    int redos = 0;
    while (e.ring.stepForward(e.fonts))
        ++redos;
    EXPECT_EQ(redos, 248);
    EXPECT_EQ(e.fonts[0], 300 % 256);
    EXPECT_EQ(e.fonts[1], 1);
}

TEST(UndoRing, FullDifferenceScanSnapshotsOnlyChanges)
{
    Editor e;
    EXPECT_FALSE(e.ring.snapshotIfChanged(e.fonts));
    EXPECT_EQ(e.ring.index(), 0);
    e.fonts[2047] = 1;
    EXPECT_TRUE(e.ring.snapshotIfChanged(e.fonts));
    EXPECT_EQ(e.ring.index(), 1);
    EXPECT_EQ(e.ring.snapshot(1), e.fonts);
    EXPECT_EQ(e.buttons(), undoOnly);
}

TEST(UndoRing, InitialSnapshotAfterALoadKeepsUndoUnavailable)
{
    FontBuffer fonts{};
    UndoRing ring;
    fonts[0] = 1;
    ring.snapshotIfChanged(fonts); // start-up load
    ring.retakeSnapshot(fonts);
    EXPECT_EQ(ring.index(), 1);
    EXPECT_EQ(ring.generation(1), 1);
    EXPECT_EQ(undoButtonState(ring, false), none);
}

TEST(UndoRing, PreviousSlotWrapsFromZeroTo249)
{
    UndoRing ring;
    EXPECT_EQ(ring.previousIndex(), 249);
    EXPECT_EQ(ring.nextIndex(), 1);
}

// A step kept with a snapshot lives exactly as long as that snapshot can be reached.
TEST(UndoRing, AKeptStepGoesWithItsSnapshot)
{
    UndoStep step;
    step.parts = UndoPart::FontNames;
    step.before.fontFile1 = QStringLiteral("old.fnt");
    step.after.fontFile1 = QStringLiteral("new.fnt");
    const auto keptAfterOneSnapshot = [&step] {
        auto e = std::make_unique<Editor>();
        e->fonts[0] = 1;
        e->ring.addSnapshot(e->fonts, true);
        e->ring.keepStep(step);
        return e;
    };

    std::unique_ptr<Editor> e = keptAfterOneSnapshot();
    const int slot = e->ring.index();
    ASSERT_NE(e->ring.stepTo(slot), nullptr);
    EXPECT_EQ(e->ring.stepTo(slot)->after.fontFile1, QStringLiteral("new.fnt"));
    EXPECT_EQ(e->ring.stepTo(e->ring.previousIndex()), nullptr);
    // Undo and redo walk past it and keep it.
    e->ring.stepBack(e->fonts, e->selected);
    ASSERT_TRUE(e->ring.stepForward(e->fonts));
    EXPECT_NE(e->ring.stepTo(slot), nullptr);

    // Overwritten after an undo, it is gone.
    e->ring.stepBack(e->fonts, e->selected);
    e->fonts[0] = 2;
    e->ring.addSnapshot(e->fonts, true);
    EXPECT_EQ(e->ring.index(), slot);
    EXPECT_EQ(e->ring.stepTo(slot), nullptr);

    // Cut off by the empty marker, it is gone as well.
    e = keptAfterOneSnapshot();
    for (int k = 0; k < UndoRing::UsedSlots - 2; ++k)
        e->ring.addSnapshot(e->fonts, true);
    EXPECT_NE(e->ring.stepTo(slot), nullptr);
    e->ring.addSnapshot(e->fonts, true);
    EXPECT_EQ(e->ring.generation(slot), -1);
    EXPECT_EQ(e->ring.stepTo(slot), nullptr);

    // The start-up snapshot has nothing before it to give back.
    e = keptAfterOneSnapshot();
    e->ring.retakeSnapshot(e->fonts);
    EXPECT_EQ(e->ring.stepTo(slot), nullptr);
}
