#include "CarriedFiles.h"

#include "support/EditorFixture.h"
#include "support/Fonts.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using namespace glyphor;

using FilePanel = EditorTest;

TEST_F(FilePanel, LoadOneOfADualFileNamedFnt2WithAShortFile)
{
    TMainForm &e = start();
    fake.messages.clear();
    const QString dual = path(QStringLiteral("game.fn2"));
    writeTestFile(dual, patternBytes(1024, 9));
    const QByteArray font2 = fontBytes(1024, 1024);
    fake.fileNames = {dual};
    b_load1(e)->click();
    EXPECT_EQ(fontBytes(0, 1024), patternBytes(1024, 9));
    EXPECT_EQ(fontBytes(1024, 1024), font2);
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral(
                  "File size different (1024) than expected (2048), 1024 bytes read.")});
    EXPECT_EQ(e.document().fname1, path(QStringLiteral("game1.fnt")));
    EXPECT_EQ(e.document().fname2, path(QStringLiteral("game2.fnt")));
    EXPECT_EQ(e.document().pathf, dir.path() + u'/');
    EXPECT_EQ(fake.filters.back(), QStringLiteral("Atari font 1 or Dual font (*.fnt *.fn2)"));
    // Save 1 and Save 2 now write the two single fonts beside the dual file.
    b_save1(e)->click();
    b_save2(e)->click();
    EXPECT_EQ(readTestFile(path(QStringLiteral("game1.fnt"))), patternBytes(1024, 9));
    EXPECT_EQ(readTestFile(path(QStringLiteral("game2.fnt"))), font2);
    EXPECT_EQ(readTestFile(dual), patternBytes(1024, 9));
    // The load is one undo step.
    EXPECT_TRUE(Undo_Font(e)->isEnabled());
    Undo_Font(e)->trigger();
    EXPECT_EQ(e.document().ft, carriedDefaultFonts());
}

TEST_F(FilePanel, LoadsTakeWhatTheFileHolds)
{
    TMainForm &e = start();
    const QString big = path(QStringLiteral("big.fnt"));
    writeTestFile(big, patternBytes(2048, 1));
    fake.fileNames = {big};
    b_load1(e)->click();
    EXPECT_EQ(fontBytes(0, 1024), patternBytes(1024, 1));
    EXPECT_TRUE(messages().isEmpty());

    const QString half = path(QStringLiteral("half.FN2"));
    writeTestFile(half, patternBytes(512, 2));
    const QByteArray rest = fontBytes(1536, 512);
    fake.fileNames = {half};
    b_load2(e)->click();
    EXPECT_EQ(fontBytes(1024, 512), patternBytes(512, 2));
    EXPECT_EQ(fontBytes(1536, 512), rest);
    EXPECT_EQ(messages().last(),
              QStringLiteral("File size different (512) than expected (1024), 512 bytes read."));
    EXPECT_EQ(e.document().fname2, half);
    EXPECT_EQ(fake.filters.back(), QStringLiteral("Atari font 2 (*.fnt)"));
}

TEST_F(FilePanel, FailedLoadChangesNothing)
{
    TMainForm &e = start();
    const FontBuffer before = e.document().ft;
    const QString caption = e.windowTitle();
    fake.fileNames = {path(QStringLiteral("missing.fnt"))};
    b_load1(e)->click();
    EXPECT_EQ(e.document().ft, before);
    EXPECT_EQ(e.document().fname1, QStringLiteral("Default.fnt"));
    EXPECT_EQ(e.windowTitle(), caption);
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_EQ(fake.messages.back().icon, Desktop::Icon::Error);
    EXPECT_TRUE(fake.messages.back().text.contains(QStringLiteral("missing.fnt")));
    // A cancelled dialog changes nothing either.
    b_load2(e)->click();
    EXPECT_EQ(e.document().ft, before);
}

TEST_F(FilePanel, SaveAsRemembersTheNameAndFailedSavesReport)
{
    TMainForm &e = start();
    const QString target = path(QStringLiteral("mine.fnt"));
    fake.fileNames = {target};
    b_save2as(e)->click();
    EXPECT_EQ(readTestFile(target), fontBytes(1024, 1024));
    EXPECT_EQ(e.document().fname2, target);
    EXPECT_TRUE(e.windowTitle().endsWith(QStringLiteral("/mine.fnt")));
    EXPECT_EQ(fake.filters.back(), QStringLiteral("Atari font 2(*.fnt)"));
    EXPECT_EQ(fake.suffixes.back(), QStringLiteral("fnt"));

    fake.fileNames = {path(QStringLiteral("no/such/folder/x.fnt"))};
    b_save1as(e)->click();
    EXPECT_EQ(e.document().fname1, QStringLiteral("Default.fnt"));
    EXPECT_EQ(fake.messages.back().icon, Desktop::Icon::Error);
    EXPECT_TRUE(fake.messages.back().text.contains(QStringLiteral("x.fnt")));
}

TEST_F(FilePanel, RestoreCommandsReadOneCharacter)
{
    ASSERT_FALSE(
        QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/Default.fnt")));
    TMainForm &e = start();
    // The working folder's "Default.fnt" may be the user's drawing: RES D takes the
    // standard set the program carries instead.
    writeTestFile(path(QStringLiteral("Default.fnt")), patternBytes(1024, 3));
    changeDocument(e)->ft.fill(0x55);
    const QByteArray standard = fontHalf(carriedDefaultFonts(), 0);
    e.editor().select(200); // inverse of character 72 of font 1
    Restore_default(e)->trigger();
    EXPECT_EQ(fontBytes(576, 8), standard.mid(576, 8));
    EXPECT_EQ(fontBytes(568, 8), QByteArray(8, 0x55));
    e.editor().select(456);
    Restore_default(e)->trigger();
    EXPECT_EQ(fontBytes(1600, 8), standard.mid(576, 8));
    EXPECT_EQ(fontBytes(1608, 8), QByteArray(8, 0x55));

    const QString second = path(QStringLiteral("second.fnt"));
    writeTestFile(second, patternBytes(1024, 4));
    changeDocument(e)->fname2 = second;
    e.editor().select(300);
    Restore_lastSaved(e)->trigger();
    EXPECT_EQ(fontBytes(1376, 8), patternBytes(1024, 4).mid(352, 8));
    // The restored character is one undo step at once.
    EXPECT_FALSE(e.editor().selectedCharacterEdited());

    writeTestFile(second, patternBytes(300, 4));
    const FontBuffer before = e.document().ft;
    Restore_lastSaved(e)->trigger();
    EXPECT_EQ(e.document().ft, before);
    EXPECT_EQ(fake.messages.back().icon, Desktop::Icon::Error);
}

TEST_F(FilePanel, NewAsksAndReloadsTheDefaultView)
{
    TMainForm &e = start();
    {
        FixtureChange d = changeDocument(e);
        d->ft.fill(0x55);
        d->fname1 = path(QStringLiteral("elsewhere.fnt"));
    }
    b_new(e)->click();
    EXPECT_EQ(fake.messages.back().text,
              QStringLiteral("Are you sure to load default character sets?"));
    EXPECT_EQ(e.document().ft[0], 0x55);
    QFile::remove(path(QStringLiteral("Default.fnt")));
    fake.answers = {true};
    b_new(e)->click();
    EXPECT_EQ(e.document().ft, carriedDefaultFonts());
    EXPECT_EQ(e.document().fname1, QStringLiteral("Default.fnt"));
    EXPECT_EQ(readTestFile(path(QStringLiteral("Default.fnt"))), fontBytes(0, 1024));

    // A "Default.fnt" that is there may be the user's saved drawing: New leaves it alone.
    writeTestFile(path(QStringLiteral("Default.fnt")), patternBytes(1024, 5));
    changeDocument(e)->ft.fill(0x55);
    fake.answers = {true};
    b_new(e)->click();
    EXPECT_EQ(readTestFile(path(QStringLiteral("Default.fnt"))), patternBytes(1024, 5));
    EXPECT_EQ(e.document().ft, carriedDefaultFonts());
    EXPECT_EQ(e.windowTitle(),
              QStringLiteral("Atari Glyphor64 v1.5.3.66 - Default.fnt/Default.fnt"));
}

TEST_F(FilePanel, SavesSayWhatTheyWroteBesideTheButton)
{
    TMainForm &e = start();
    changeDocument(e)->fname2 = path(QStringLiteral("second.fnt"));
    const QString first = QFileInfo(QStringLiteral("Default.fnt")).absoluteFilePath();
    const QString chosen1 = path(QStringLiteral("one.fnt")),
                  chosen2 = path(QStringLiteral("two.fnt"));
    fake.fileNames = {chosen1, chosen2};
    const struct
    {
        QPushButton *button;
        QString file;
    } cases[] = {
        {b_save1(e), first},
        {b_save2(e), path(QStringLiteral("second.fnt"))},
        {b_save1as(e), chosen1},
        {b_save2as(e), chosen2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QRect place = c.button->geometry();
        const QString caption = c.button->text();
        fake.notes.clear();
        c.button->click();
        ASSERT_EQ(fake.notes.size(), 1u);
        EXPECT_EQ(fake.notes[0].control, c.button);
        EXPECT_EQ(fake.notes[0].text, QStringLiteral("Saved \"%1\"").arg(c.file));
        EXPECT_EQ(c.button->geometry(), place);
        EXPECT_EQ(c.button->text(), caption);
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();

    // A save that fails, or a dialog that is cancelled, says nothing of the kind.
    fake.notes.clear();
    changeDocument(e)->fname1 = path(QStringLiteral("no/such/folder/x.fnt"));
    b_save1(e)->click();
    b_save2as(e)->click();
    EXPECT_TRUE(fake.notes.empty());
}
