// Faults that must lose nothing: unwritable and unreadable files, hostile input, odd values.
#include "UndoRing.h"

#include <gtest/gtest.h>

TEST(Faults, UndoRingAsksAboutNoCellOutsideThePanel)
{
    // Stepping back from cell 0 asks about index 65535 before it wraps to 511.
    TFontBuffer ft{};
    TUndoRing ring;
    ring.Add2UndoInitial(ft);
    ft.fill(0xFF);
    EXPECT_TRUE(ring.CharacterEdited(ft, 511));
    EXPECT_FALSE(ring.CharacterEdited(ft, 512));
    EXPECT_FALSE(ring.CharacterEdited(ft, 65535));
}
