// Faults that must lose nothing: unwritable and unreadable files, hostile input, odd values.
#include "UndoRing.h"
#include "ViewFile.h"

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

// Found by fuzzing: names that changed when a loaded view was saved and loaded again.
TEST(Faults, ViewFileNamesSurviveSaveAndLoad)
{
    const QString view = QStringLiteral("/views/in.atrview");
    const QString names[] = {
        QStringLiteral("a:b:c.fnt"),             // each pass stripped one more "drive"
        QStringLiteral("x") + QChar(0xD800) + u'y', // a lone surrogate half became U+FFFD
        QStringLiteral("\U0001F600 \u00E9\u0001.fnt"), // a pair, Latin-1, a control character
    };
    for (const QString &name : names) {
        ViewFileState state;
        state.chsline.fill(1);
        state.fname1 = ConfineFontName(name, view);
        ASSERT_FALSE(state.fname1.isEmpty()) << name.toStdString();
        const ViewFileResult back = ParseViewFile(ViewFileBytes(state), view);
        ASSERT_EQ(back.status, ViewFileStatus::Loaded);
        EXPECT_EQ(back.fname1, state.fname1) << name.toStdString();
    }
    EXPECT_EQ(ConfineFontName(QStringLiteral("a:b:c.fnt"), view), QStringLiteral("/views/c.fnt"));
}
