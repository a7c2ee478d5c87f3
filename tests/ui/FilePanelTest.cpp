#include "CarriedFiles.h"

#include "support/EditorFixture.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using FilePanel = EditorTest;

TEST_F(FilePanel, LoadOneOfADualFileNamedFnt2WithAShortFile)
{
    TMainForm &e = start();
    fake.messages.clear();
    const QString dual = path(QStringLiteral("game.fn2"));
    writeTestFile(dual, patternBytes(1024, 9));
    const QByteArray font2 = fontBytes(1024, 1024);
    fake.fileNames = {dual};
    e.b_load1->click();
    EXPECT_EQ(fontBytes(0, 1024), patternBytes(1024, 9));
    EXPECT_EQ(fontBytes(1024, 1024), font2);
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "File size different (1024) than expected (2048), 1024 bytes read.")});
    EXPECT_EQ(e.fname1, path(QStringLiteral("game1.fnt")));
    EXPECT_EQ(e.fname2, path(QStringLiteral("game2.fnt")));
    EXPECT_EQ(e.pathf, dir.path() + u'/');
    EXPECT_EQ(fake.filters.back(), QStringLiteral("Atari font 1 or Dual font (*.fnt *.fn2)"));
    // Save 1 and Save 2 now write the two single fonts beside the dual file.
    e.b_save1->click();
    e.b_save2->click();
    EXPECT_EQ(readTestFile(path(QStringLiteral("game1.fnt"))), patternBytes(1024, 9));
    EXPECT_EQ(readTestFile(path(QStringLiteral("game2.fnt"))), font2);
    EXPECT_EQ(readTestFile(dual), patternBytes(1024, 9));
    // The load is one undo step.
    EXPECT_TRUE(e.Undo_Font->isEnabled());
    e.Undo_Font->trigger();
    EXPECT_EQ(e.ft, CarriedDefaultFonts());
}

TEST_F(FilePanel, LoadsTakeWhatTheFileHolds)
{
    TMainForm &e = start();
    const QString big = path(QStringLiteral("big.fnt"));
    writeTestFile(big, patternBytes(2048, 1));
    fake.fileNames = {big};
    e.b_load1->click();
    EXPECT_EQ(fontBytes(0, 1024), patternBytes(1024, 1));
    EXPECT_TRUE(messages().isEmpty());

    const QString half = path(QStringLiteral("half.FN2"));
    writeTestFile(half, patternBytes(512, 2));
    const QByteArray rest = fontBytes(1536, 512);
    fake.fileNames = {half};
    e.b_load2->click();
    EXPECT_EQ(fontBytes(1024, 512), patternBytes(512, 2));
    EXPECT_EQ(fontBytes(1536, 512), rest);
    EXPECT_EQ(messages().last(),
              QStringLiteral("File size different (512) than expected (1024), 512 bytes read."));
    EXPECT_EQ(e.fname2, half);
    EXPECT_EQ(fake.filters.back(), QStringLiteral("Atari font 2 (*.fnt)"));
}

TEST_F(FilePanel, FailedLoadChangesNothing)
{
    TMainForm &e = start();
    const TFontBuffer before = e.ft;
    const QString caption = e.windowTitle();
    fake.fileNames = {path(QStringLiteral("missing.fnt"))};
    e.b_load1->click();
    EXPECT_EQ(e.ft, before);
    EXPECT_EQ(e.fname1, QStringLiteral("Default.fnt"));
    EXPECT_EQ(e.windowTitle(), caption);
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_EQ(fake.messages.back().icon, Desktop::Icon::Error);
    EXPECT_TRUE(fake.messages.back().text.contains(QStringLiteral("missing.fnt")));
    // A cancelled dialog changes nothing either.
    e.b_load2->click();
    EXPECT_EQ(e.ft, before);
}

TEST_F(FilePanel, SaveAsRemembersTheNameAndFailedSavesReport)
{
    TMainForm &e = start();
    const QString target = path(QStringLiteral("mine.fnt"));
    fake.fileNames = {target};
    e.b_save2as->click();
    EXPECT_EQ(readTestFile(target), fontBytes(1024, 1024));
    EXPECT_EQ(e.fname2, target);
    EXPECT_TRUE(e.windowTitle().endsWith(QStringLiteral("/mine.fnt")));
    EXPECT_EQ(fake.filters.back(), QStringLiteral("Atari font 2(*.fnt)"));
    EXPECT_EQ(fake.suffixes.back(), QStringLiteral("fnt"));

    fake.fileNames = {path(QStringLiteral("no/such/folder/x.fnt"))};
    e.b_save1as->click();
    EXPECT_EQ(e.fname1, QStringLiteral("Default.fnt"));
    EXPECT_EQ(fake.messages.back().icon, Desktop::Icon::Error);
    EXPECT_TRUE(fake.messages.back().text.contains(QStringLiteral("x.fnt")));
}

TEST_F(FilePanel, RestoreCommandsReadOneCharacter)
{
    TMainForm &e = start();
    writeTestFile(path(QStringLiteral("Default.fnt")), patternBytes(1024, 3));
    e.SelectCell(200); // inverse of character 72 of font 1
    e.Restore_default->trigger();
    EXPECT_EQ(fontBytes(576, 8), patternBytes(1024, 3).mid(576, 8));
    e.SelectCell(456);
    e.Restore_default->trigger();
    EXPECT_EQ(fontBytes(1600, 8), patternBytes(1024, 3).mid(576, 8));

    const QString second = path(QStringLiteral("second.fnt"));
    writeTestFile(second, patternBytes(1024, 4));
    e.fname2 = second;
    e.SelectCell(300);
    e.Restore_lastSaved->trigger();
    EXPECT_EQ(fontBytes(1376, 8), patternBytes(1024, 4).mid(352, 8));
    // The restored character is one undo step at once.
    EXPECT_FALSE(e.CharacterEdited());

    writeTestFile(second, patternBytes(300, 4));
    const TFontBuffer before = e.ft;
    e.Restore_lastSaved->trigger();
    EXPECT_EQ(e.ft, before);
    EXPECT_EQ(fake.messages.back().icon, Desktop::Icon::Error);
}

TEST_F(FilePanel, NewAsksAndReloadsTheDefaultView)
{
    TMainForm &e = start();
    std::fill(e.ft.begin(), e.ft.end(), 0x55);
    e.fname1 = path(QStringLiteral("elsewhere.fnt"));
    e.b_new->click();
    EXPECT_EQ(fake.messages.back().text,
              QStringLiteral("Are you sure to load default character sets?"));
    EXPECT_EQ(e.ft[0], 0x55);
    QFile::remove(path(QStringLiteral("Default.fnt")));
    fake.answers = {true};
    e.b_new->click();
    EXPECT_EQ(e.ft, CarriedDefaultFonts());
    EXPECT_EQ(e.fname1, QStringLiteral("Default.fnt"));
    EXPECT_EQ(readTestFile(path(QStringLiteral("Default.fnt"))), fontBytes(0, 1024));
}
