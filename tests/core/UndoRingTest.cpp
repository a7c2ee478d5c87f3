#include "UndoRing.h"

#include <gtest/gtest.h>

using namespace glyphor;

namespace {

struct Editor
{
    FontBuffer ft{};
    UndoRing ring;
    quint16 selected = 0;
    Editor() { ring.Add2UndoInitial(ft); }
    UndoButtonState buttons() const
    {
        return UpdateUndoButtons(ring, ring.CharacterEdited(ft, selected));
    }
    void edit(int value) { ft[CharDataOffset(selected)] = quint8(value); }
    void select(quint16 index)
    {
        ring.Add2Undo(ft, ring.CharacterEdited(ft, selected));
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
    EXPECT_EQ(e.ring.flag(0), 0);
    EXPECT_EQ(e.ring.flag(1), -1);
    EXPECT_EQ(e.buttons(), none);
}

TEST(UndoRing, PendingEditAllowsUndoAndRedoBringsItBack)
{
    Editor e;
    e.edit(0x42);
    EXPECT_EQ(e.buttons(), undoOnly);
    e.ring.Undo(e.ft, e.selected);
    EXPECT_EQ(e.ft[0], 0);
    EXPECT_EQ(e.buttons(), redoOnly);
    ASSERT_TRUE(e.ring.Redo(e.ft));
    EXPECT_EQ(e.ft[0], 0x42);
    EXPECT_EQ(e.buttons(), undoOnly);
    EXPECT_FALSE(e.ring.Redo(e.ft));
}

TEST(UndoRing, LeavingAnEditedCharacterSnapshotsIt)
{
    Editor e;
    e.edit(1); // character 0
    e.select(5);
    EXPECT_EQ(e.ring.index(), 1);
    EXPECT_EQ(e.buttons(), undoOnly);
    e.ring.Undo(e.ft, e.selected);
    EXPECT_EQ(e.ft[0], 0);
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
        EXPECT_TRUE(e.ring.CharacterEdited(e.ft, index));
        EXPECT_FALSE(e.ring.CharacterEdited(e.ft, quint16(index ^ 1)));
    }
}

TEST(UndoRing, NewEditAfterUndoCutsTheRedoChain)
{
    Editor e;
    for (int v = 1; v <= 3; ++v) {
        e.edit(v);
        e.select(e.selected); // reselecting snapshots the edit
    }
    e.ring.Undo(e.ft, e.selected);
    e.ring.Undo(e.ft, e.selected);
    EXPECT_EQ(e.ft[0], 1);
    EXPECT_EQ(e.buttons(), both);
    e.edit(9);
    EXPECT_EQ(e.buttons(), undoOnly);
    e.select(0);
    EXPECT_EQ(e.ring.flag(e.ring.nextIndex()), -1);
    EXPECT_FALSE(e.ring.Redo(e.ft));
}

TEST(UndoRing, HoldsAtMost249SnapshotsAndWraps)
{
    Editor e;
    for (int v = 1; v <= 300; ++v) {
        e.edit(v % 256);
        e.ft[1] = quint8(v / 256);
        e.select(0);
    }
    EXPECT_EQ(e.ring.index(), 300 % 250);
    EXPECT_EQ(e.ring.flag(250), -1); // the 251st slot is never used
    int steps = 0;
    while (e.buttons().undo) {
        e.ring.Undo(e.ft, e.selected);
        ++steps;
    }
    EXPECT_EQ(steps, 248);
    EXPECT_EQ(e.ring.flag(e.ring.GetPrevUndoIndex()), -1);
    int redos = 0;
    while (e.ring.Redo(e.ft))
        ++redos;
    EXPECT_EQ(redos, 248);
    EXPECT_EQ(e.ft[0], 300 % 256);
    EXPECT_EQ(e.ft[1], 1);
}

TEST(UndoRing, FullDifferenceScanSnapshotsOnlyChanges)
{
    Editor e;
    EXPECT_FALSE(e.ring.fullDifferenceScan(e.ft));
    EXPECT_EQ(e.ring.index(), 0);
    e.ft[2047] = 1;
    EXPECT_TRUE(e.ring.fullDifferenceScan(e.ft));
    EXPECT_EQ(e.ring.index(), 1);
    EXPECT_EQ(e.ring.snapshot(1), e.ft);
    EXPECT_EQ(e.buttons(), undoOnly);
}

TEST(UndoRing, InitialSnapshotAfterALoadKeepsUndoUnavailable)
{
    FontBuffer ft{};
    UndoRing ring;
    ft[0] = 1;
    ring.fullDifferenceScan(ft); // start-up load
    ring.Add2UndoInitial(ft);
    EXPECT_EQ(ring.index(), 1);
    EXPECT_EQ(ring.flag(1), 1);
    EXPECT_EQ(UpdateUndoButtons(ring, false), none);
}

TEST(UndoRing, PreviousSlotWrapsFromZeroTo249)
{
    UndoRing ring;
    EXPECT_EQ(ring.GetPrevUndoIndex(), 249);
    EXPECT_EQ(ring.nextIndex(), 1);
}
