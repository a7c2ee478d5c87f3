/*
 * Checks loading and saving views in the window, and running a view in an emulator. The dialogs
 * are answered by the fixture's `fake`: a test puts file names and answers there before a click
 * and afterwards reads the messages, notes and folders from it. Files to load are made in the
 * test's folder, by the program's own writers or byte by byte, and the document and the pictures
 * are compared after loading. Two tests run a shell script as the emulator. The environment
 * variables they set belong to the whole process, so they must be put back.
 */
#include "BinaryView.h"
#include "StartedDocument.h"
#include "ViewExecutable.h"
#include "ViewFile.h"

#include "TerminationSignals.h"

#include "support/EditorFixture.h"
#include "support/ScreenPictures.h"

#include <QAction>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QProcess>

#include <csignal>

using namespace glyphor;

namespace {

void putCells(MainWindow &e)
{
    FixtureChange d = changeDocument(e);
    // The pattern wraps at 256: column 39 of row 25 gives 273 + 25 = 298, which is stored as 42.
    // The columns hidden at a width of 32 are filled as well.
    for (int c = 0; c < ViewColumns; ++c)
        for (int r = 0; r < ViewRows; ++r)
            d->viewCells[size_t(viewCell(c, r))] = quint8(c * 7 + r);
    d->lineFonts.fill(1);
    d->lineFonts[3] = 2;
}

// Sets an environment variable for its lifetime.
class ScopedVariable
{
public:
    // The old value is read in the initialiser list, before the body overwrites it. `name` is kept
    // as a pointer and must outlive the object; the tests pass string literals.
    ScopedVariable(const char *name, const QByteArray &value) : name_(name), old_(qgetenv(name))
    {
        qputenv(name, value);
    }
    // A null old value means that the variable was not set. It is then unset again, since a
    // variable with an empty value is not the same state.
    ~ScopedVariable() { old_.isNull() ? qunsetenv(name_) : qputenv(name_, old_); }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *name_;
    QByteArray old_;
};

// A shell script as the emulator, in `folder`.
QString scriptEmulator(const QString &folder, const QByteArray &script)
{
    const QString program = folder + QStringLiteral("/emulator");
    writeTestFile(program, "#!/bin/sh\n" + script + "\n");
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeUser);
    return program;
}

} // namespace

using ViewFiles = EditorTest;

TEST_F(ViewFiles, SavedFortyColumnViewComesBackExactly)
{
    MainWindow &e = start();
    putCells(e);
    fortyColumnsBox(e)->setChecked(true);
    modeButton(e)->click();
    // Register 0 has the hue 9 of register 1 on purpose. A start with a view gives register 0 the
    // hue of register 1, so another hue here would not come back as saved.
    changeDocument(e)->registers = {0x9E, 0x94, 0x28, 0xCA, 0x94, 0x46};
    e.colours().redrawRegisters();
    {
        FixtureChange d = changeDocument(e);
        for (size_t i = 0; i < d->fonts.size(); ++i)
            d->fonts[i] = quint8(i * 5);
    }
    changeDocument(e)->fontFile1 = path(QStringLiteral("a.fnt"));
    changeDocument(e)->fontFile2 = path(QStringLiteral("b.fnt"));
    const MainWindow &saved = e;
    // These are copies, because the second start below replaces the window they come from.
    const ViewBuffer viewCells = saved.document().viewCells;
    const LineFonts lines = saved.document().lineFonts;
    const ColourRegisters registers = saved.document().registers;
    const FontBuffer fonts = saved.document().fonts;
    const QString file = path(QStringLiteral("scene.atrview"));
    fake.fileNames = {file};
    saveViewButton(e)->click();
    EXPECT_EQ(fake.suffixes.back(), QStringLiteral("atrview"));
    EXPECT_EQ(fake.filters.back(),
              QStringLiteral(
                  "Atari Glyphor View (*.atrview);;Raw data (*.dat);;Atari executable (*.xex)"));
    // Both names are written with their slashes escaped.
    const QString name = path(QStringLiteral("a.fnt"));
    // Both names have the same length, and each slash takes one byte more when escaped. A name of
    // 10 characters with 2 slashes would take 12 bytes, and the file 6366 + 2 * 12 = 6390.
    EXPECT_EQ(readTestFile(file).size(), 6366 + 2 * (name.size() + name.count(u'/')));

    // A new start with the file shows the same screen, fonts and colours.
    start({file});
    EXPECT_EQ(editor->document().viewCells, viewCells);
    EXPECT_EQ(editor->document().lineFonts, lines);
    EXPECT_EQ(editor->document().registers, registers);
    EXPECT_EQ(editor->document().fonts, fonts);
    EXPECT_TRUE(editor->document().fourColour);
    EXPECT_TRUE(fortyColumnsBox(*editor)->isChecked());
    EXPECT_EQ(editor->width(), 1176);
    EXPECT_EQ(editor->document().fontFile1, path(QStringLiteral("a.fnt")));
}

TEST_F(ViewFiles, LoadViewAsksAboutTheEmbeddedFonts)
{
    MainWindow &e = start();
    glyphor::Document state;
    state.viewCells[size_t(viewCell(39, 25))] = 0x77;
    state.lineFonts.fill(2);
    state.registers = {0x04, 0x30, 1, 2, 3, 4};
    state.fourColour = true;
    state.fortyColumns = true;
    state.fonts.fill(0x3C);
    // The names have no folder. Loading completes them with the folder of the view file, as the
    // check of fontFile1 near the end shows.
    state.fontFile1 = QStringLiteral("x.fnt");
    state.fontFile2 = QStringLiteral("y.fnt");
    const QString file = path(QStringLiteral("v.atrview"));
    ASSERT_TRUE(writeViewFile(file, state));
    const FontBuffer fonts = e.document().fonts;
    const QString caption = e.windowTitle();
    fake.fileNames = {file};
    loadViewButton(e)->click(); // No to the fonts
    const FakeDesktop::Message &question = fake.messages.back();
    EXPECT_EQ(question.caption, QStringLiteral("Load embedded fonts"));
    EXPECT_EQ(question.text,
              QStringLiteral("Would you like to load fonts embedded in this view file?"));
    EXPECT_EQ(question.icon, Desktop::Icon::None);
    // Refusing the fonts leaves the fonts, the caption and the undo history as they were, while
    // cells, line fonts, registers, mode and width are loaded all the same.
    EXPECT_EQ(e.document().fonts, fonts);
    EXPECT_EQ(e.windowTitle(), caption);
    EXPECT_FALSE(undo(e)->isEnabled());
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(39, 25))], 0x77);
    EXPECT_EQ(e.document().lineFonts[0], 2);
    EXPECT_TRUE(e.document().fourColour);
    EXPECT_TRUE(fortyColumnsBox(e)->isChecked());
    EXPECT_EQ(e.document().registers[1], 0x30);
    EXPECT_EQ(e.document().workingFolder, dir.path() + u'/');

    fake.fileNames = {file};
    fake.answers = {true};
    loadViewButton(e)->click();
    EXPECT_EQ(e.document().fonts, state.fonts);
    EXPECT_EQ(e.document().fontFile1, path(QStringLiteral("x.fnt")));
    EXPECT_TRUE(e.windowTitle().endsWith(QStringLiteral(" - x.fnt/y.fnt")));
    EXPECT_TRUE(undo(e)->isEnabled());
}

// Undoing a view's fonts gives back the names of the fonts it replaced, so that Save 1
// writes the font shown to its own file, not over the one the view named.
TEST_F(ViewFiles, UndoOfAViewsFontsGivesBackTheirNames)
{
    MainWindow &e = start();
    changeDocument(e)->fontFile1 = path(QStringLiteral("mine.fnt"));
    const FontBuffer mine = e.document().fonts;
    const QString caption = e.windowTitle();
    glyphor::Document view;
    view.fonts.fill(0x3C);
    view.fontFile1 = QStringLiteral("x.fnt");
    view.fontFile2 = QStringLiteral("y.fnt");
    const QString file = path(QStringLiteral("v.atrview"));
    ASSERT_TRUE(writeViewFile(file, view));
    // x.fnt already holds a different font, so if Save 1 wrote to the name from the view, the
    // comparison with `work` below would fail.
    const QByteArray work = patternBytes(FontBytes, 9);
    writeTestFile(path(QStringLiteral("x.fnt")), work);
    fake.fileNames = {file};
    fake.answers = {true};
    loadViewButton(e)->click();
    const QString loadedCaption = e.windowTitle();
    EXPECT_TRUE(loadedCaption.endsWith(QStringLiteral(" - x.fnt/y.fnt")));

    undo(e)->trigger();
    EXPECT_EQ(e.document().fonts, mine);
    EXPECT_EQ(e.windowTitle(), caption);
    save1Button(e)->click();
    EXPECT_EQ(readTestFile(path(QStringLiteral("mine.fnt"))),
              QByteArray(reinterpret_cast<const char *>(mine.data()), FontBytes));
    EXPECT_EQ(readTestFile(path(QStringLiteral("x.fnt"))), work);

    redo(e)->trigger();
    EXPECT_EQ(e.document().fonts, view.fonts);
    EXPECT_EQ(e.windowTitle(), loadedCaption);
    EXPECT_EQ(e.document().fontFile1, path(QStringLiteral("x.fnt")));
}

// A view whose register 0 is of another hue than register 1's shows, from the start, the
// ink the machine shows: the panel, the view and the box of register 0 alike.
TEST_F(ViewFiles, AStartWithAViewShowsRegisterZeroInTheBackgroundsHue)
{
    glyphor::Document view = startedDocument();
    // Register 1, $94, gives the hue 9 and register 0, $3A, keeps its brightness A, so the colour
    // shown must be $9A.
    view.registers = {0x3A, 0x94, 0x28, 0xCA, 0x00, 0x46};
    const QString file = path(QStringLiteral("v.atrview"));
    ASSERT_TRUE(writeViewFile(file, view));
    MainWindow &e = start({file});
    const Palette palette = e.document().palette;
    const QRgb ink = palette[0x9A], loaded = palette[0x3A];
    // The checks below need two different colours; otherwise one pixel would be both the wanted
    // and the unwanted one.
    ASSERT_NE(loaded, ink);
    EXPECT_EQ(e.document().registers[0], 0x9A);
    const auto shows = [](const QImage &image, QRgb colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour)
                    return true;
        return false;
    };
    for (const ImageView *image : {panelImage(e), viewImage(e)}) {
        EXPECT_TRUE(shows(image->shownImage(), ink));
        EXPECT_FALSE(shows(image->shownImage(), loaded));
    }
    EXPECT_EQ(registersImage(e)->image().pixel(2, 2), ink);
}

TEST_F(ViewFiles, BrokenOrOldViewFilesChangeNothing)
{
    MainWindow &e = start();
    putCells(e);
    const QByteArray good = viewFileBytes(glyphor::Document{});
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString message; // empty: no message at all
    };
    // A line break between two members is still valid JSON, yet such a view file must be refused.
    QByteArray multiLine = good;
    multiLine.replace(",\"coloredGfx\"", ",\n\"coloredGfx\"");
    QByteArray noWidth = good;
    noWidth.replace(",\"fortyBytes\":\"0\"", "");
    QByteArray old = good;
    old.replace("\"version\":\"2007\"", "\"version\":\"1900\"");
    // The byte string of the last case is given with its length, because its zero byte would
    // otherwise end it after the first byte.
    const Case cases[] = {
        {"multi.atrview", multiLine, QStringLiteral("Viewfile broken")},
        {"nowidth.atrview", noWidth,
         QStringLiteral("Viewfile broken: Value 'fortyBytes' not found")},
        {"old.atrview", old, QString()},
        {"new.vf2", QByteArray("\x04\x00", 2) + QByteArray(100, '\0'),
         QString::fromLatin1(NewerViewVersionMessage)},
    };
    const QString folder = e.document().workingFolder;
    for (const Case &c : cases) {
        const ViewBuffer viewCells = e.document().viewCells;
        const ColourRegisters registers = e.document().registers;
        const FontBuffer fonts = e.document().fonts;
        // The messages are cleared in each round, so after the loop messages[0] belongs to the
        // last case, new.vf2.
        fake.messages.clear();
        writeTestFile(path(QString::fromLatin1(c.name)), c.bytes);
        fake.fileNames = {path(QString::fromLatin1(c.name))};
        loadViewButton(e)->click();
        EXPECT_EQ(e.document().viewCells, viewCells) << c.name;
        EXPECT_EQ(e.document().registers, registers) << c.name;
        EXPECT_EQ(e.document().fonts, fonts) << c.name;
        EXPECT_FALSE(e.document().fourColour) << c.name;
        EXPECT_EQ(e.document().workingFolder, folder) << c.name;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(fake.messages.empty()) << c.name;
        } else {
            ASSERT_EQ(fake.messages.size(), 1u) << c.name;
            EXPECT_EQ(fake.messages[0].text, c.message);
        }
    }
    EXPECT_EQ(fake.messages[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(fake.messages[0].icon, Desktop::Icon::Error);
}

TEST_F(ViewFiles, OlderBinaryViewsFillTheirCells)
{
    MainWindow &e = start();
    // $EE occurs in neither of the two files' cells below, so a cell that still holds it was not
    // written.
    changeDocument(e)->viewCells.fill(0xEE);
    QByteArray vf2("\x02\x00", 2);
    // There is one line font for each of eight rows, 1 and 2 in turn, so row 1 gets the second
    // byte, a 2.
    vf2 += QByteArray("\x01\x02\x01\x02\x01\x02\x01\x02", 8);
    for (int k = 0; k < 6; ++k)
        vf2 += QByteArray("\x00\x00\x00", 3);
    // The cells go row by row, 31 to a row: 8 * 31 = 248. Column 30 of row 7 is byte 7 * 31 + 30 =
    // 247 and holds 47. Column 31 and row 8 are not in the file and keep $EE.
    for (int i = 0; i < 248; ++i)
        vf2 += char(i % 100);
    writeTestFile(path(QStringLiteral("old.vf2")), vf2);
    fake.fileNames = {path(QStringLiteral("old.vf2"))};
    loadViewButton(e)->click();
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(30, 7))], (7 * 31 + 30) % 100);
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(31, 7))], 0xEE);
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(0, 8))], 0xEE);
    EXPECT_EQ(e.document().lineFonts[1], 2);
    EXPECT_EQ(e.document().registers[2], 0); // black maps to the first even black entry

    QByteArray vfn("\x01", 1);
    vfn += QByteArray(18, '\0');
    // Here the cells go column by column, six to a column: 31 * 6 = 186. Column 30 of row 5 is
    // byte 30 * 6 + 5 = 185 and holds 1 + 35 = 36. The values start at 1 so that no cell from the
    // file can be mistaken for the zeros expected in rows 6 and 7.
    for (int i = 0; i < 186; ++i)
        vfn += char(1 + i % 50);
    writeTestFile(path(QStringLiteral("old.vfn")), vfn);
    fake.fileNames = {path(QStringLiteral("old.vfn"))};
    loadViewButton(e)->click();
    EXPECT_TRUE(e.document().fourColour);
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(30, 5))], 1 + (30 * 6 + 5) % 50);
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(30, 6))], 0);
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(30, 7))], 0);
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(30, 8))], 0xEE);
}

TEST_F(ViewFiles, RawScreenDataUsesTheShownWidth)
{
    MainWindow &e = start();
    changeDocument(e)->viewCells.fill(0xEE);
    fortyColumnsBox(e)->setChecked(true);
    writeTestFile(path(QStringLiteral("s.dat")), patternBytes(100, 1));
    fake.fileNames = {path(QStringLiteral("s.dat"))};
    loadViewButton(e)->click();
    // At 40 columns byte 79 is column 39 of row 1, 40 + 39, and the last one, byte 99, is column
    // 19 of row 2, 80 + 19. The cell after it keeps $EE.
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(39, 1))], quint8(patternBytes(100, 1)[79]));
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(19, 2))], quint8(patternBytes(100, 1)[99]));
    EXPECT_EQ(e.document().viewCells[size_t(viewCell(20, 2))], 0xEE);

    for (bool forty : {false, true}) {
        fortyColumnsBox(e)->setChecked(forty);
        const QString file = path(QStringLiteral("out%1.dat").arg(forty));
        fake.fileNames = {file};
        saveViewButton(e)->click();
        // The file holds 26 rows of the shown width, without hidden columns: 26 * 40 = 1040 or 26
        // * 32 = 832 bytes.
        EXPECT_EQ(readTestFile(file).size(), forty ? 1040 : 832);
    }
    // This ending belongs to none of the formats. The save must be refused with a message and
    // leave no file behind.
    fake.fileNames = {path(QStringLiteral("out.txt"))};
    saveViewButton(e)->click();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.txt"))));
    EXPECT_TRUE(fake.messages.back().text.contains(QStringLiteral("Nothing was saved")));
}

TEST_F(ViewFiles, SaveViewRemembersItsFolder)
{
    MainWindow &e = start();
    QDir(dir.path()).mkdir(QStringLiteral("views"));
    const QString folder = path(QStringLiteral("views")) + u'/';
    for (const char *name : {"scene.atrview", "scene.dat"}) {
        // The folder is set back for each format, so that the second save cannot pass on what the
        // first one left.
        changeDocument(e)->workingFolder = dir.path() + u'/';
        fake.fileNames = {folder + QString::fromLatin1(name)};
        saveViewButton(e)->click();
        loadViewButton(e)->click(); // cancelled
        EXPECT_EQ(fake.folders.back(), folder) << name;
    }
}

TEST_F(ViewFiles, TheViewAsAnAtariExecutable)
{
    MainWindow &e = start();
    putCells(e);
    const QString file = path(QStringLiteral("view.xex"));
    fake.fileNames = {file};
    saveViewButton(e)->click();
    EXPECT_EQ(readTestFile(file), glyphor::viewExecutable(e.document()));
    EXPECT_TRUE(fake.messages.empty());
    ASSERT_EQ(fake.notes.size(), 1u);
    EXPECT_EQ(fake.notes[0].control, saveViewButton(e));
    EXPECT_EQ(fake.notes[0].text, QStringLiteral("Saved \"%1\"").arg(file));

    // F9 without an emulator says how to name one.
    const QByteArray searchPath = qgetenv("PATH"), named = qgetenv("GLYPHOR_EMULATOR");
    qunsetenv("GLYPHOR_EMULATOR");
    // The search path is now the test's folder, which holds no emulator, so none is found whatever
    // is installed on the machine.
    qputenv("PATH", QFile::encodeName(dir.path()));
    key(Qt::Key_F9);
    // The variables are put back before the next assertion, since a failed one would leave the
    // test at once.
    qputenv("PATH", searchPath);
    if (!named.isNull())
        qputenv("GLYPHOR_EMULATOR", named);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_TRUE(fake.messages[0].text.contains(QStringLiteral("GLYPHOR_EMULATOR")));
}

TEST_F(ViewFiles, AnEmulatorThatFailsAsItStartsShowsAnErrorBox)
{
    MainWindow &e = start();
    // The script writes one line to each output stream and exits with 2; the box must show both
    // lines and the code.
    const QString program =
        scriptEmulator(dir.path(), "echo 'Error loading OS ROM' >&2; echo 'No ROM.'; exit 2");
    const ScopedVariable named("GLYPHOR_EMULATOR", QFile::encodeName(program));
    key(Qt::Key_F9);
    const QDeadlineTimer deadline(20000);
    // The end of the process is noticed through the event loop, so events have to be run until the
    // box appears, for at most 20 seconds.
    while (fake.messages.empty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].caption, QStringLiteral("Atari Glyphor"));
    EXPECT_EQ(fake.messages[0].icon, Desktop::Icon::Error);
    EXPECT_EQ(fake.messages[0].text.toStdString(),
              QStringLiteral("The emulator \"%1\" ended as it started, with exit code 2. Its "
                             "last lines:\nError loading OS ROM\nNo ROM.")
                  .arg(program)
                  .toStdString());
    // The process goes with the next deferred deletion, after its report.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(e.findChildren<QProcess *>().isEmpty());
}

// A logout ends the editor by SIGTERM, a closed terminal by SIGHUP: either way it ends the
// way Quit does, with its emulators ended and their files removed.
TEST_F(ViewFiles, TerminationSignalsEndTheEmulatorsAndRemoveTheirFiles)
{
    // Signal handlers belong to the whole process, so the old ones are kept here and put back at
    // the end for the tests that follow.
    struct sigaction defaults[2] = {};
    ::sigaction(SIGTERM, nullptr, &defaults[0]);
    ::sigaction(SIGHUP, nullptr, &defaults[1]);
    quitOnTerminationSignals();
    // A temporary folder of its own lets the test count the emulators' files without meeting any
    // others.
    const QString temp = path(QStringLiteral("temp"));
    ASSERT_TRUE(QDir().mkpath(temp));
    const ScopedVariable tempFolder("TMPDIR", QFile::encodeName(temp));
    // `exec` puts sleep in the place of the shell under the same process id. Otherwise ending the
    // shell could leave sleep running unnoticed.
    const ScopedVariable named("GLYPHOR_EMULATOR",
                               QFile::encodeName(scriptEmulator(dir.path(), "exec /bin/sleep 60")));
    for (const int signal : {SIGTERM, SIGHUP}) {
        MainWindow &e = start();
        key(Qt::Key_F9);
        key(Qt::Key_F9);
        ASSERT_TRUE(fake.messages.empty()) << fake.messages[0].text.toStdString();
        QList<qint64> emulators;
        for (const QProcess *p : e.findChildren<QProcess *>())
            emulators << p->processId();
        ASSERT_EQ(emulators.size(), 2);
        EXPECT_EQ(QDir(temp).entryList(QDir::Files).size(), 2);

        ::raise(signal);
        // The timer leaves the loop with code 1, so code 0 below tells that the signal ended it.
        // The signal is raised before the loop runs and must not be lost until then.
        QTimer unheard; // should the signal not end the loop
        unheard.setSingleShot(true);
        QObject::connect(&unheard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        unheard.start(20000);
        EXPECT_EQ(QCoreApplication::exec(), 0) << signal;
        editor.reset();
        // Signal 0 sends nothing and only asks whether the process exists. A failure means that it
        // is gone and was also waited for, since an ended child that nobody has waited for still
        // counts as existing.
        for (const qint64 pid : emulators)
            EXPECT_NE(::kill(pid_t(pid), 0), 0) << signal;
        EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList()) << signal;
        EXPECT_TRUE(fake.messages.empty()) << signal;
    }
    ::sigaction(SIGTERM, &defaults[0], nullptr);
    ::sigaction(SIGHUP, &defaults[1], nullptr);
}

TEST_F(ViewFiles, PicturesOfScreensLoadAsViewsWithTheirFonts)
{
    MainWindow &e = start();
    TestScreen screen;
    screen.fortyColumns = true;
    twoThemes(screen, 90, 7);
    const QString file = path(QStringLiteral("screen.png"));
    ASSERT_TRUE(screenPicture(screen, 2).save(file));
    // This gives the undo a line font other than 1 to bring back.
    changeDocument(e)->lineFonts[3] = 2;
    const glyphor::Document before = e.document();
    const QImage viewBefore = viewImage(e)->shownImage();
    const QString captionBefore = e.windowTitle();

    fake.fileNames = {file};
    loadViewButton(e)->click();
    EXPECT_TRUE(fake.filters.back().endsWith(
        QStringLiteral(";;Screen picture (*.png *.bmp *.jpg *.jpeg *.gif)")));
    EXPECT_TRUE(fake.messages.empty());
    // The two are compared as drawn pictures, so the imported characters may have other codes than
    // in the test screen.
    EXPECT_EQ(screenPicture(e.document(), 2), screenPicture(screen, 2));
    EXPECT_TRUE(fortyColumnsBox(e)->isChecked());
    EXPECT_TRUE(e.windowTitle().endsWith(QStringLiteral(" - screen1.fnt/screen2.fnt")));
    // The view shows the picture as the editor draws it.
    EXPECT_EQ(viewImage(e)->shownImage().copy(0, 0, 640, 416), screenPicture(screen, 2));
    ASSERT_EQ(fake.notes.size(), 1u);
    EXPECT_EQ(fake.notes[0].control, loadViewButton(e));
    EXPECT_EQ(fake.notes[0].text, QStringLiteral("Imported \"%1\"").arg(file));

    // One step of all it changed, the view included: undo shows the old view in its fonts.
    const glyphor::Document picture = e.document();
    EXPECT_NE(picture.viewCells, before.viewCells);
    EXPECT_NE(picture.lineFonts, before.lineFonts);
    undo(e)->trigger();
    glyphor::Document undone = e.document();
    // The undo does not bring back the working folder, so it is made equal before the rest is
    // compared.
    undone.workingFolder = before.workingFolder;
    EXPECT_EQ(undone, before);
    EXPECT_FALSE(fortyColumnsBox(e)->isChecked());
    EXPECT_EQ(e.windowTitle(), captionBefore);
    EXPECT_EQ(viewImage(e)->shownImage(), viewBefore);
    redo(e)->trigger();
    EXPECT_EQ(e.document(), picture);
    EXPECT_EQ(viewImage(e)->shownImage().copy(0, 0, 640, 416), screenPicture(screen, 2));

    // A picture that is none of the sizes changes nothing, the undo history included.
    click(pixelEditorImage(e), QPoint(5, 5));
    const quint16 undoIndex = e.editor().undoRing().index();
    const glyphor::Document loaded = e.document();
    const QString small = path(QStringLiteral("small.bmp"));
    ASSERT_TRUE(QImage(100, 100, QImage::Format_RGB32).save(small));
    fake.fileNames = {small};
    loadViewButton(e)->click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_TRUE(fake.messages[0].text.contains(small));
    EXPECT_EQ(e.document(), loaded);
    EXPECT_EQ(e.editor().undoRing().index(), undoIndex);
    EXPECT_EQ(fake.notes.size(), 1u);

    // The emulator's screenshot at twice its size, the border around the screen, as JPEG.
    QImage shot(336, 240, QImage::Format_RGB32);
    // The screen of 320 by 208 pixels sits at (8, 16) in a picture of 336 by 240. That leaves a
    // border of 8 pixels at the sides and 16 above and below, in the colour of register 1.
    shot.fill(carriedTestPalette()[screen.registers[1]]);
    const QImage playfield = screenPicture(screen, 1);
    for (int y = 0; y < playfield.height(); ++y)
        for (int x = 0; x < playfield.width(); ++x)
            shot.setPixel(8 + x, 16 + y, playfield.pixel(x, y));
    const QString jpeg = path(QStringLiteral("shot.jpg"));
    // Scaling doubles each pixel both ways. JPEG alters colours slightly, so the import has to
    // come back to the exact screen from colours that are only near the palette's.
    ASSERT_TRUE(shot.scaled(672, 480).save(jpeg, "JPEG", 95));
    fake.fileNames = {jpeg};
    loadViewButton(e)->click();
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(screenPicture(e.document(), 2), screenPicture(screen, 2));
}

TEST_F(ViewFiles, APictureOfTooManyCharactersNamesTheToolsOptionThatMergesThem)
{
    MainWindow &e = start();
    const glyphor::Document before = e.document();
    const Palette palette = carriedTestPalette();
    const QString file = path(QStringLiteral("twins.png"));
    ASSERT_TRUE(cellsPicture(nearTwins().cells, false, {palette[0x00], palette[0x0E]}).save(file));
    fake.fileNames = {file};
    loadViewButton(e)->click();
    ASSERT_EQ(fake.messages.size(), 1u);
    // 261 characters are five more than the 256 places. The message gives the cost of merging, 7
    // pixels in 5 cells, and names the tool's option for it; the window itself leaves the document
    // unchanged.
    EXPECT_EQ(fake.messages[0].text,
              file + QStringLiteral(": the picture needs 261 different characters; the two fonts "
                                    "hold 256; --reduce would change 7 pixels in 5 cells; "
                                    "glyphor-tool import-screen --reduce merges the most similar "
                                    "characters"));
    EXPECT_EQ(e.document(), before);
}
