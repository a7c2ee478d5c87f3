#include "CarriedFiles.h"
#include "ConfirmationNote.h"

#include "support/EditorFixture.h"
#include "support/Fonts.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>

using namespace glyphor;

using FilePanel = EditorTest;

TEST_F(FilePanel, LoadOneOfADualFileNamedFnt2WithAShortFile)
{
    MainWindow &e = start();
    fake.messages.clear();
    const QString dual = path(QStringLiteral("game.fn2"));
    writeTestFile(dual, patternBytes(1024, 9));
    const QByteArray font2 = fontBytes(1024, 1024);
    fake.fileNames = {dual};
    load1Button(e)->click();
    EXPECT_EQ(fontBytes(0, 1024), patternBytes(1024, 9));
    EXPECT_EQ(fontBytes(1024, 1024), font2);
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral(
                  "File size different (1024) than expected (2048), 1024 bytes read.")});
    EXPECT_EQ(e.document().fontFile1, path(QStringLiteral("game1.fnt")));
    EXPECT_EQ(e.document().fontFile2, path(QStringLiteral("game2.fnt")));
    EXPECT_EQ(e.document().workingFolder, dir.path() + u'/');
    EXPECT_EQ(fake.filters.back(), QStringLiteral("Atari font 1 or Dual font (*.fnt *.fn2)"));
    // Save 1 and Save 2 now write the two single fonts beside the dual file.
    save1Button(e)->click();
    save2Button(e)->click();
    EXPECT_EQ(readTestFile(path(QStringLiteral("game1.fnt"))), patternBytes(1024, 9));
    EXPECT_EQ(readTestFile(path(QStringLiteral("game2.fnt"))), font2);
    EXPECT_EQ(readTestFile(dual), patternBytes(1024, 9));
    // The load is one undo step.
    EXPECT_TRUE(undo(e)->isEnabled());
    undo(e)->trigger();
    EXPECT_EQ(e.document().fonts, carriedDefaultFonts());
}

TEST_F(FilePanel, LoadsTakeWhatTheFileHolds)
{
    MainWindow &e = start();
    const QString big = path(QStringLiteral("big.fnt"));
    writeTestFile(big, patternBytes(2048, 1));
    fake.fileNames = {big};
    load1Button(e)->click();
    EXPECT_EQ(fontBytes(0, 1024), patternBytes(1024, 1));
    EXPECT_TRUE(messages().isEmpty());

    const QString half = path(QStringLiteral("half.FN2"));
    writeTestFile(half, patternBytes(512, 2));
    const QByteArray rest = fontBytes(1536, 512);
    fake.fileNames = {half};
    load2Button(e)->click();
    EXPECT_EQ(fontBytes(1024, 512), patternBytes(512, 2));
    EXPECT_EQ(fontBytes(1536, 512), rest);
    EXPECT_EQ(messages().last(),
              QStringLiteral("File size different (512) than expected (1024), 512 bytes read."));
    EXPECT_EQ(e.document().fontFile2, half);
    EXPECT_EQ(fake.filters.back(), QStringLiteral("Atari font 2 (*.fnt)"));
}

TEST_F(FilePanel, FailedLoadChangesNothing)
{
    MainWindow &e = start();
    const FontBuffer before = e.document().fonts;
    const QString caption = e.windowTitle();
    fake.fileNames = {path(QStringLiteral("missing.fnt"))};
    load1Button(e)->click();
    EXPECT_EQ(e.document().fonts, before);
    EXPECT_EQ(e.document().fontFile1, QStringLiteral("Default.fnt"));
    EXPECT_EQ(e.windowTitle(), caption);
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_EQ(fake.messages.back().icon, Desktop::Icon::Error);
    EXPECT_TRUE(fake.messages.back().text.contains(QStringLiteral("missing.fnt")));
    // A cancelled dialog changes nothing either.
    load2Button(e)->click();
    EXPECT_EQ(e.document().fonts, before);
}

TEST_F(FilePanel, SaveAsRemembersTheNameAndFailedSavesReport)
{
    MainWindow &e = start();
    const QString target = path(QStringLiteral("mine.fnt"));
    fake.fileNames = {target};
    save2AsButton(e)->click();
    EXPECT_EQ(readTestFile(target), fontBytes(1024, 1024));
    EXPECT_EQ(e.document().fontFile2, target);
    EXPECT_TRUE(e.windowTitle().endsWith(QStringLiteral("/mine.fnt")));
    EXPECT_EQ(fake.filters.back(), QStringLiteral("Atari font 2(*.fnt)"));
    EXPECT_EQ(fake.suffixes.back(), QStringLiteral("fnt"));

    fake.fileNames = {path(QStringLiteral("no/such/folder/x.fnt"))};
    save1AsButton(e)->click();
    EXPECT_EQ(e.document().fontFile1, QStringLiteral("Default.fnt"));
    EXPECT_EQ(fake.messages.back().icon, Desktop::Icon::Error);
    EXPECT_TRUE(fake.messages.back().text.contains(QStringLiteral("x.fnt")));
}

TEST_F(FilePanel, RestoreCommandsReadOneCharacter)
{
    ASSERT_FALSE(
        QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/Default.fnt")));
    MainWindow &e = start();
    // The working folder's "Default.fnt" may be the user's drawing: RES D takes the
    // standard set the program carries instead.
    writeTestFile(path(QStringLiteral("Default.fnt")), patternBytes(1024, 3));
    changeDocument(e)->fonts.fill(0x55);
    const QByteArray standard = fontHalf(carriedDefaultFonts(), FontSlot::Font1);
    e.editor().select(200); // inverse of character 72 of font 1
    restoreDefault(e)->trigger();
    EXPECT_EQ(fontBytes(576, 8), standard.mid(576, 8));
    EXPECT_EQ(fontBytes(568, 8), QByteArray(8, 0x55));
    e.editor().select(456);
    restoreDefault(e)->trigger();
    EXPECT_EQ(fontBytes(1600, 8), standard.mid(576, 8));
    EXPECT_EQ(fontBytes(1608, 8), QByteArray(8, 0x55));

    const QString second = path(QStringLiteral("second.fnt"));
    writeTestFile(second, patternBytes(1024, 4));
    changeDocument(e)->fontFile2 = second;
    e.editor().select(300);
    restoreSaved(e)->trigger();
    EXPECT_EQ(fontBytes(1376, 8), patternBytes(1024, 4).mid(352, 8));
    // The restored character is one undo step at once.
    EXPECT_FALSE(e.editor().selectedCharacterEdited());

    writeTestFile(second, patternBytes(300, 4));
    const FontBuffer before = e.document().fonts;
    restoreSaved(e)->trigger();
    EXPECT_EQ(e.document().fonts, before);
    EXPECT_EQ(fake.messages.back().icon, Desktop::Icon::Error);
}

TEST_F(FilePanel, NewAsksAndReloadsTheDefaultView)
{
    MainWindow &e = start();
    {
        FixtureChange d = changeDocument(e);
        d->fonts.fill(0x55);
        d->fontFile1 = path(QStringLiteral("elsewhere.fnt"));
    }
    newButton(e)->click();
    EXPECT_EQ(fake.messages.back().text,
              QStringLiteral("Are you sure to load default character sets?"));
    EXPECT_EQ(e.document().fonts[0], 0x55);
    QFile::remove(path(QStringLiteral("Default.fnt")));
    fake.answers = {true};
    newButton(e)->click();
    EXPECT_EQ(e.document().fonts, carriedDefaultFonts());
    EXPECT_EQ(e.document().fontFile1, QStringLiteral("Default.fnt"));
    EXPECT_EQ(readTestFile(path(QStringLiteral("Default.fnt"))), fontBytes(0, 1024));

    // A "Default.fnt" that is there may be the user's saved drawing: New leaves it alone.
    writeTestFile(path(QStringLiteral("Default.fnt")), patternBytes(1024, 5));
    changeDocument(e)->fonts.fill(0x55);
    fake.answers = {true};
    newButton(e)->click();
    EXPECT_EQ(readTestFile(path(QStringLiteral("Default.fnt"))), patternBytes(1024, 5));
    EXPECT_EQ(e.document().fonts, carriedDefaultFonts());
    EXPECT_EQ(e.windowTitle(),
              QStringLiteral("Atari Glyphor64 v1.5.3.66 - Default.fnt/Default.fnt"));
}

TEST_F(FilePanel, SavesSayWhatTheyWroteBesideTheButton)
{
    MainWindow &e = start();
    changeDocument(e)->fontFile2 = path(QStringLiteral("second.fnt"));
    const QString first = QFileInfo(QStringLiteral("Default.fnt")).absoluteFilePath();
    const QString chosen1 = path(QStringLiteral("one.fnt")),
                  chosen2 = path(QStringLiteral("two.fnt"));
    fake.fileNames = {chosen1, chosen2};
    const struct
    {
        QPushButton *button;
        QString file;
    } cases[] = {
        {save1Button(e), first},
        {save2Button(e), path(QStringLiteral("second.fnt"))},
        {save1AsButton(e), chosen1},
        {save2AsButton(e), chosen2},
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
    changeDocument(e)->fontFile1 = path(QStringLiteral("no/such/folder/x.fnt"));
    save1Button(e)->click();
    save2AsButton(e)->click();
    EXPECT_TRUE(fake.notes.empty());
}

// The real note: in the strip below the view, right of its character label, however long
// the path; the artwork stays in sight.
TEST_F(FilePanel, TheNoteAfterASaveCoversNoneOfTheArtwork)
{
    MainWindow &e = start();
    const QString folder = path(QStringLiteral("a folder with a long name/") + QString(80, u'x') +
                                QStringLiteral("/and deeper still"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/game.fnt");
    changeDocument(e)->fontFile1 = file;
    setDesktop(nullptr);
    save1Button(e)->click();
    setDesktop(&fake);

    auto *note = e.findChild<ConfirmationNote *>();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_FALSE(note->isWindow());
    const QRect strip(640, 444, 408, 21);
    EXPECT_TRUE(strip.contains(note->geometry()));
    const QRect viewLabel = viewCharacterLabel(e)->geometry();
    EXPECT_GE(note->geometry().left(), viewLabel.right());
    auto onWindow = [&e](const QWidget *w) { return QRect(w->mapTo(&e, QPoint(0, 0)), w->size()); };
    for (const QWidget *artwork :
         {static_cast<QWidget *>(pixelEditorImage(e)), static_cast<QWidget *>(panelImage(e)),
          static_cast<QWidget *>(viewImage(e))})
        EXPECT_FALSE(onWindow(artwork).intersects(note->geometry()))
            << artwork->objectName().toStdString();

    const QString whole = noteOnFile(QStringLiteral("Saved"), file);
    EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->contentsRect().width());
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Saved \"")));
    EXPECT_TRUE(note->text().endsWith(QStringLiteral("/game.fnt\""))) << note->text().toStdString();
    EXPECT_NE(note->text(), whole);
    EXPECT_EQ(note->toolTip(), whole);
}
