#include "CarriedFiles.h"
#include "ViewFile.h"
#include "WorkingFiles.h"

#include "support/EditorFixture.h"
#include "support/Fonts.h"
#include "support/ScreenPictures.h"

#include <sys/stat.h>

#include <functional>

using namespace glyphor;

namespace {

const QString DefaultCaption =
    QStringLiteral("Atari Glyphor64 v1.5.3.66 - Default.fnt/Default.fnt");

} // namespace

class StartFromFiles : public EditorTest
{
protected:
    // What a start without a file gives; the working files it wrote are gone again.
    glyphor::Document startedWithoutAFile()
    {
        const glyphor::Document d = start().document();
        editor.reset();
        for (const char *name : {"default.atrview", "kesu.act", "Default.fnt"})
            QFile::remove(path(QLatin1String(name)));
        fake.messages.clear();
        return d;
    }

    QString pipeNamed(const QString &name)
    {
        EXPECT_EQ(::mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0);
        return path(name);
    }
};

// A start with a picture or an older view goes through Load View, as a drop would.
TEST_F(StartFromFiles, FilesThatLoadViewTakesStartThroughIt)
{
    QByteArray vf2("\x02\x00", 2);
    vf2 += QByteArray("\x01\x02\x01\x02\x01\x02\x01\x02", 8) + QByteArray(18, '\0');
    for (int i = 0; i < 248; ++i)
        vf2 += char(i % 100);
    QByteArray vfn("\x01", 1);
    vfn += QByteArray(18, '\0');
    for (int i = 0; i < 186; ++i)
        vfn += char(1 + i % 50);
    TestScreen screen;
    twoThemes(screen, 90, 7);
    const QString picture = path(QStringLiteral("title.png"));
    ASSERT_TRUE(screenPicture(screen, 2).save(picture));
    const QString bmp = path(QStringLiteral("title.bmp"));
    ASSERT_TRUE(screenPicture(screen, 1).save(bmp));
    writeTestFile(path(QStringLiteral("old.vf2")), vf2);
    writeTestFile(path(QStringLiteral("old.vfn")), vfn);
    writeTestFile(path(QStringLiteral("screen.dat")), patternBytes(300, 2));

    for (const QString &file :
         {picture, bmp, path(QStringLiteral("old.vf2")), path(QStringLiteral("old.vfn")),
          path(QStringLiteral("screen.dat"))}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray bytes = readTestFile(file);
        MainWindow &loading = start();
        fake.fileNames = {file};
        loadViewButton(loading)->click();
        const glyphor::Document viaLoadView = loading.document();
        const QString caption = loading.windowTitle();
        editor.reset();
        fake.messages.clear();

        MainWindow &e = start({file});
        EXPECT_EQ(e.document(), viaLoadView);
        EXPECT_EQ(e.windowTitle(), caption);
        EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
        save1Button(e)->click();
        EXPECT_EQ(readTestFile(file), bytes);
        editor.reset();
    }
}

// The message, then a window as whole as a start without a file leaves it.
TEST_F(StartFromFiles, AFileThatCannotBeOpenedStartsAsWithoutOne)
{
    const glyphor::Document plain = startedWithoutAFile();
    const struct
    {
        const char *file;
        std::function<void(const QString &)> make;
        bool error;
    } cases[] = {
        {"nothere.fnt", [](const QString &) {}, true},
        {"nothere.fn2", [](const QString &) {}, true},
        {"nothere.atrview", [](const QString &) {}, true},
        {"folder.fnt", [](const QString &f) { QDir().mkpath(f); }, true},
        {"broken.atrview", [](const QString &f) { writeTestFile(f, "{"); }, false},
        {"old.atrview", [](const QString &f) { writeTestFile(f, R"({"version":1800})"); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = path(QString::fromLatin1(c.file));
        c.make(file);
        fake.messages.clear();
        MainWindow &e = start({file});
        ASSERT_EQ(fake.messages.size(), 1u) << messages().join(u'|').toStdString();
        EXPECT_TRUE(fake.messages[0].text.contains(file)) << fake.messages[0].text.toStdString();
        EXPECT_EQ(fake.messages[0].icon == Desktop::Icon::Error, c.error);
        EXPECT_EQ(e.document(), plain);
        EXPECT_EQ(e.windowTitle(), DefaultCaption);
        EXPECT_TRUE(aboutPicture(e)->isVisible());
        EXPECT_EQ(readTestFile(path(QStringLiteral("Default.fnt"))),
                  fontHalf(carriedDefaultFonts(), FontSlot::Font1));
        QFile::remove(path(QStringLiteral("Default.fnt")));
        editor.reset();
    }
}

TEST_F(StartFromFiles, ADefaultFntThatCannotBeReadGivesFontTwoTheStandardSet)
{
    const QString font = path(QStringLiteral("mine.fnt"));
    writeTestFile(font, patternBytes(1024, 3));
    const QString besides = path(QStringLiteral("Default.fnt"));
    for (const auto &make : std::initializer_list<std::function<void()>>{
             [&] { QDir().mkpath(besides); }, [&] { pipeNamed(QStringLiteral("Default.fnt")); }}) {
        make();
        fake.messages.clear();
        MainWindow &e = start({font});
        EXPECT_EQ(fontBytes(0, 1024), patternBytes(1024, 3));
        EXPECT_EQ(fontBytes(1024, 1024), fontHalf(carriedDefaultFonts(), FontSlot::Font1));
        EXPECT_EQ(e.document().fontFile1, font);
        EXPECT_TRUE(e.windowTitle().endsWith(QStringLiteral(" - mine.fnt/Default.fnt")));
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_TRUE(fake.messages[0].text.contains(QStringLiteral("\"%1\"").arg(besides)))
            << fake.messages[0].text.toStdString();
        EXPECT_TRUE(fake.messages[0].text.endsWith(
            QStringLiteral("Font 2 is the standard character set.")));
        editor.reset();
        QDir(besides).removeRecursively();
        QFile::remove(besides);
    }
}

// The working copy of the default view is the user's: it stays as it was, and the start
// takes the carried one with one message that names it.
TEST_F(StartFromFiles, ADefaultViewThatGivesNothingIsReplacedByTheCarriedOne)
{
    const QString view = path(QStringLiteral("default.atrview"));
    const glyphor::Document plain = startedWithoutAFile();
    const struct
    {
        const char *what;
        std::function<void()> make;
        const char *said;
    } cases[] = {
        {"broken", [&] { writeTestFile(view, "{"); }, "default.atrview: Viewfile broken."},
        {"too old", [&] { writeTestFile(view, R"({"version":1800})"); },
         "default.atrview: version 1800 is older than 1911"},
        {"a folder", [&] { QDir().mkpath(view); }, "Cannot read \"default.atrview\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const QByteArray before = readTestFile(view);
        fake.messages.clear();
        for (const bool viaNew : {false, true}) {
            MainWindow &e = start();
            if (viaNew) {
                fake.messages.clear();
                fake.answers = {true};
                newButton(e)->click();
                fake.messages.erase(fake.messages.begin()); // the question
            }
            ASSERT_EQ(fake.messages.size(), 1u) << messages().join(u'|').toStdString();
            EXPECT_TRUE(fake.messages[0].text.startsWith(QLatin1String(c.said)))
                << fake.messages[0].text.toStdString();
            EXPECT_TRUE(fake.messages[0].text.endsWith(
                QStringLiteral(" The editor starts from the default view it carries.")));
            EXPECT_EQ(e.document(), plain);
            EXPECT_EQ(e.windowTitle(), DefaultCaption);
            EXPECT_EQ(readTestFile(path(QStringLiteral("Default.fnt"))),
                      fontHalf(carriedDefaultFonts(), FontSlot::Font1));
            EXPECT_EQ(readTestFile(view), before);
            editor.reset();
        }
        QDir(view).removeRecursively();
        QFile::remove(view);
        QFile::remove(path(QStringLiteral("Default.fnt")));
    }
}

TEST_F(StartFromFiles, ADataFolderThatCannotBeUsedIsShown)
{
    const QString notAFolder = path(QStringLiteral("data"));
    writeTestFile(notAFolder, "a file");
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(notAFolder));
    QStringList files = {QStringLiteral("a.fnt")};
    enterDataFolder(files);
    qputenv("XDG_DATA_HOME", previous);
    EXPECT_EQ(QDir::currentPath(), QDir(dir.path()).canonicalPath());
    EXPECT_EQ(files, QStringList{path(QStringLiteral("a.fnt"))});
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].icon, Desktop::Icon::Error);
    EXPECT_TRUE(fake.messages[0].text.contains(notAFolder + QStringLiteral("/atari-glyphor")))
        << fake.messages[0].text.toStdString();
}
