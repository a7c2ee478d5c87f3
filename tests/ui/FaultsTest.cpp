// Faults that must lose nothing, through the editor's own commands: every failure shows a
// message that names the file and the reason, and the editor's state stays as it was.
#include "ClipboardBlock.h"
#include "ExportDialog.h"
#include "ViewFile.h"
#include "ViewRender.h"

#include "support/EditorFixture.h"
#include "support/FillingDevice.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

using namespace glyphor;

namespace {

// Everything a failed command must leave alone: the document, what the window shows of
// it, and the undo history.
struct EditorState
{
    glyphor::Document document;
    bool widthSwitch;
    QString caption;
    quint16 selected;
    quint16 undoIndex;
    // QImage compares by pixels, and its copies share data until one is painted on, so a snapshot
    // keeps the old picture.
    QImage panel, view;
    // The comparison goes member by member, so a new field joins it by itself; of() must then
    // supply it at the same position.
    bool operator==(const EditorState &) const = default;

    static EditorState of(const MainWindow &e)
    {
        return {e.document(),
                fortyColumnsBox(e)->isChecked(),
                e.windowTitle(),
                e.editor().selected(),
                e.editor().undoRing().index(),
                panelImage(e)->image(),
                viewImage(e)->shownImage()};
    }
};

} // namespace

class Faults : public EditorTest
{
protected:
    // A started editor with fonts, cells and colours that differ from the defaults.
    MainWindow &startEdited()
    {
        MainWindow &e = start();
        {
            FixtureChange d = changeDocument(e);
            // Each value is cut to 8 bits: byte 23 is 254, and byte 24 is 265, stored as 9.
            for (size_t i = 0; i < d->fonts.size(); ++i)
                d->fonts[i] = quint8(i * 11 + 1);
            for (size_t i = 0; i < d->viewCells.size(); ++i)
                d->viewCells[i] = quint8(i * 3);
            d->lineFonts[5] = 2;
        }
        // The document was changed directly, so both pictures are brought up to date here.
        // Otherwise a failed command that merely redraws would look like one that changed
        // something.
        e.fontPanel().drawFontPanel();
        e.screenView().drawView();
        changeDocument(e)->fontFile1 = path(QStringLiteral("one.fnt"));
        changeDocument(e)->fontFile2 = path(QStringLiteral("two.fnt"));
        e.updateCaption();
        fake.messages.clear();
        return e;
    }

    // The one message shown is an error naming the file, with a reason after the name.
    void expectErrorNaming(const QString &file, const std::string &what)
    {
        // A wrong count leaves this helper before the messages are cleared, so surplus messages
        // are still there at the next call.
        ASSERT_EQ(fake.messages.size(), 1u) << what;
        const FakeDesktop::Message &m = fake.messages.front();
        EXPECT_EQ(m.icon, Desktop::Icon::Error) << what;
        // The name must stand in quotes, followed by a colon and a space, and at least four more
        // characters have to follow as the reason.
        const QString named = QStringLiteral("\"%1\": ").arg(file);
        EXPECT_TRUE(m.text.contains(named) &&
                    m.text.size() > m.text.indexOf(named) + named.size() + 3)
            << what << ": " << m.text.toStdString();
        fake.messages.clear();
    }

    // Save 1 or Save 2, answering Yes to the question before a file that is no font.
    void replaceWith(QPushButton *save)
    {
        fake.answers = {true};
        save->click();
        fake.answers.clear();
        std::erase_if(fake.messages, [](const FakeDesktop::Message &m) { return m.question; });
    }

    QString folderNamed(const QString &name)
    {
        QDir(dir.path()).mkpath(name);
        return path(name);
    }

    // A named pipe that nobody reads.
    QString pipeNamed(const QString &name)
    {
        QFile::remove(path(name));
        EXPECT_EQ(::mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0);
        return path(name);
    }

    // A name with the wanted extension for a device or file that cannot take the command.
    QString linkTo(const QString &target, const QString &name)
    {
        // QFile::link does not replace an existing name. Removing a link leaves its target alone.
        QFile::remove(path(name));
        EXPECT_TRUE(QFile::link(target, path(name)));
        return path(name);
    }
};

TEST_F(Faults, SavesThatCannotBeWrittenKeepTheFileAndTheEditor)
{
    MainWindow &e = startEdited();
    ExportDialog exporter(e.document().fonts, panelImage(e)->image(), e.document().workingFolder);
    auto exportAs = [&](const char *type, const QString &file) {
        const int i = exporter.typeBox->findText(QLatin1String(type));
        ASSERT_GE(i, 0) << type;
        exporter.typeBox->setCurrentIndex(i);
        emit exporter.typeBox->activated(i);
        fake.fileNames = {file};
        exporter.onExportClicked();
    };
    const struct
    {
        const char *what, *extension;
        std::function<void(const QString &)> save;
    } commands[] = {
        {"Save 1", "fnt",
         [&](const QString &f) {
             changeDocument(e)->fontFile1 = f;
             replaceWith(save1Button(e));
         }},
        {"Save 2", "fnt",
         [&](const QString &f) {
             changeDocument(e)->fontFile2 = f;
             replaceWith(save2Button(e));
         }},
        {"Save 1 as", "fnt",
         [&](const QString &f) { fake.fileNames = {f}, save1AsButton(e)->click(); }},
        {"Save 2 as", "fnt",
         [&](const QString &f) { fake.fileNames = {f}, save2AsButton(e)->click(); }},
        {"Save View", "atrview",
         [&](const QString &f) { fake.fileNames = {f}, saveViewButton(e)->click(); }},
        {"Save View raw", "dat",
         [&](const QString &f) { fake.fileNames = {f}, saveViewButton(e)->click(); }},
        {"export picture", "bmp", [&](const QString &f) { exportAs("Image BMP", f); }},
        {"export text", "txt", [&](const QString &f) { exportAs("Assembler", f); }},
        {"export listing", "lst", [&](const QString &f) { exportAs("Basic listing file", f); }},
    };
    for (const auto &c : commands) {
        const QString extension = QLatin1String(c.extension);
        const QString previous = path(QStringLiteral("previous.") + extension);
        writeTestFile(previous, "the previous file");
        const QString places[] = {
            path(QStringLiteral("no/such/folder/out.") + extension),
            folderNamed(QStringLiteral("folder.") + extension),
            linkTo(QStringLiteral("/dev/full"), QStringLiteral("full.") + extension),
            pipeNamed(QStringLiteral("pipe.") + extension), // would hold the window for good
            previous,                                       // on a device that fills up
        };
        for (const QString &place : places) {
            // The file name a save command keeps is part of what must not change.
            if (c.what == std::string("Save 1"))
                changeDocument(e)->fontFile1 = place;
            if (c.what == std::string("Save 2"))
                changeDocument(e)->fontFile2 = place;
            const EditorState before = EditorState::of(e);
            if (place == previous) {
                const FillingDevice device(256);
                c.save(place);
            } else {
                c.save(place);
            }
            const std::string what = std::string(c.what) + " to " + place.toStdString();
            expectErrorNaming(place, what);
            EXPECT_EQ(EditorState::of(e), before) << what;
        }
        EXPECT_EQ(readTestFile(previous), QByteArray("the previous file")) << c.what;
        EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder.") + extension)).isDir());
    }
}

TEST_F(Faults, LoadsThatCannotBeReadChangeNothing)
{
    MainWindow &e = startEdited();
    const struct
    {
        const char *what, *extension;
        QPushButton *button;
    } commands[] = {
        {"Load 1", "fnt", load1Button(e)},    {"Load 1 dual", "fn2", load1Button(e)},
        {"Load 2", "fnt", load2Button(e)},    {"Load View", "atrview", loadViewButton(e)},
        {"Load View", "vf2", loadViewButton(e)}, {"Load View", "vfn", loadViewButton(e)},
        {"Load View", "dat", loadViewButton(e)},
    };
    for (const auto &c : commands) {
        const QString extension = QLatin1String(c.extension);
        // The three places fail at different points: there is no file, a folder stands in its
        // place, or the file opens but cannot be read. /proc/self/mem begins at address 0, which
        // is normally not mapped.
        const QString places[] = {
            path(QStringLiteral("missing.") + extension),
            folderNamed(QStringLiteral("folder.") + extension),
            // Opens, but every read fails with an I/O error.
            linkTo(QStringLiteral("/proc/self/mem"), QStringLiteral("unreadable.") + extension),
        };
        for (const QString &place : places) {
            const EditorState before = EditorState::of(e);
            fake.fileNames = {place};
            c.button->click();
            const std::string what = std::string(c.what) + " of " + place.toStdString();
            expectErrorNaming(place, what);
            EXPECT_EQ(EditorState::of(e), before) << what;
        }
    }
}

TEST_F(Faults, HostileClipboardTextsChangeNothing)
{
    MainWindow &e = startEdited();
    const QString parsingError = QStringLiteral("Clipboard data parsing error");
    // A missing pair of digits is read as an empty string, which leaves the bare '$' in the
    // message.
    const QString missingPair = QStringLiteral("'$' is not a valid integer value");
    // A valid 1 x 1 block has one pair in chars and 8 bytes, or 16 digits, in data. The first text
    // has over five million digits instead. The second claims 10,000,000,000 cells, more than a
    // 32-bit int holds, but supplies one. In the third, a paste into the font panel stumbles over
    // "ZZ" in data and a paste into the view over "0G" in chars.
    const struct
    {
        const char *what;
        QString text;
        // The messages outside mega copy mode and at a paste in it, into the font panel and
        // into the view.
        QString outside, toFont, toView;
    } cases[] = {
        {"several megabytes",
         QStringLiteral(R"({"width":"1","height":"1","chars":"00","data":")") +
             QString(5 * 1024 * 1024, u'0') + QStringLiteral("\"}"),
         parsingError, parsingError, parsingError},
        {"a claim of 100000 x 100000 cells",
         writeClipboardBlock({100000, 100000, QStringLiteral("00"), QString(16, u'0')}),
         outOfModeMessage(100000, 100000), missingPair, missingPair},
        {"digits that are not hexadecimal",
         writeClipboardBlock({1, 1, QStringLiteral("0G"), QStringLiteral("00112233445566ZZ")}),
         QStringLiteral("'$ZZ' is not a valid integer value"),
         QStringLiteral("'$ZZ' is not a valid integer value"),
         QStringLiteral("'$0G' is not a valid integer value")},
        {"a JSON number for a string",
         QStringLiteral(R"({"width":"1","height":"1","chars":0,"data":"0000000000000000"})"),
         parsingError, parsingError, parsingError},
    };
    for (const auto &c : cases) {
        fake.clipboard = c.text;
        EditorState before = EditorState::of(e);
        key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_FALSE(fake.messages.empty()) << c.what;
        EXPECT_EQ(fake.messages.back().text, c.outside) << c.what;
        EXPECT_EQ(EditorState::of(e), before) << c.what;
        fake.messages.clear();

        // In mega copy mode the preview stays small, and a paste in either area refuses.
        megaCopyButton(e)->click();
        before = EditorState::of(e);
        key(Qt::Key_V, Qt::ControlModifier);
        // View cells are 16 pixels wide, so a picture sized by the claim of 100000 cells would be
        // 1600000 pixels across.
        EXPECT_LE(e.overlays().previewPicture.width(), 1024) << c.what;
        EXPECT_LE(e.overlays().previewPicture.height(), 1024) << c.what;
        for (bool toView : {false, true}) {
            // Cleared for each area, so that the message checked comes from this paste and not
            // from an earlier one.
            fake.messages.clear();
            e.megaCopy().setTarget(QPoint(3, 2));
            e.megaCopy().pasteBlock(toView);
            ASSERT_FALSE(fake.messages.empty()) << c.what;
            EXPECT_EQ(fake.messages.back().text, toView ? c.toView : c.toFont) << c.what;
            EXPECT_EQ(EditorState::of(e), before) << c.what << (toView ? " in the view" : "");
        }
        key(Qt::Key_Escape);
        megaCopyButton(e)->click();
        fake.messages.clear();
    }
}

TEST_F(Faults, OddLineFontsAreDrawnAndWrittenBackAsRead)
{
    MainWindow &e = start();
    glyphor::Document view;
    for (size_t i = 0; i < view.viewCells.size(); ++i)
        view.viewCells[i] = quint8(i);
    for (int row = 0; row < ViewRows; ++row)
        view.viewCells[size_t(viewCell(0, row))] = 0x41;
    for (size_t i = 0; i < view.fonts.size(); ++i)
        view.fonts[i] = quint8(i * 13 + i / 1024);
    // Ink and background apart, so that the two fonts look different.
    view.registers = {0x0E, 0x94, 0x28, 0xCA, 0x94, 0x46};
    view.lineFonts.fill(1);
    // Pairs "FF", "02", "05" and "FE" in the file; "01" is the only other font.
    view.lineFonts[0] = 0;
    view.lineFonts[1] = 3;
    view.lineFonts[2] = 6;
    view.lineFonts[3] = 2;
    view.lineFonts[4] = 255;
    const QString file = path(QStringLiteral("damaged.atrview"));
    writeTestFile(file, viewFileBytes(view));
    e.editor().select(0x41); // shown in every row of column 0
    fake.answers = {true};
    fake.fileNames = {file};
    loadViewButton(e)->click();
    EXPECT_EQ(e.document().lineFonts, view.lineFonts);

    // Every row that is not 2 shows font 1, as on the machine, in the view as loaded (whose
    // last step redraws the selected character's cells) and after a fresh full redraw.
    auto shows = [&](int column, int row, int font) {
        const int code = e.document().viewCells[size_t(viewCell(column, row))];
        const QPoint from((code % 32) * 16, (code / 32 + 8 * (font - 1)) * 16);
        return viewImage(e)->shownImage().copy(column * 16, row * 16, 16, 16) ==
               panelImage(e)->image().copy(QRect(from, QSize(16, 16)));
    };
    const QImage loaded = viewImage(e)->shownImage();
    e.screenView().drawView();
    EXPECT_EQ(viewImage(e)->shownImage(), loaded);
    for (int row = 0; row < 6; ++row)
        EXPECT_TRUE(shows(2, row, view.lineFonts[size_t(row)] == 2 ? 2 : 1)) << row;
    // The strip shows 255 whole, wider than the box of one digit, not as the "2" of a
    // font 2 row.
    const QImage strip = lineFontStrip(e)->image();
    auto inkColumns = [&](int row) {
        int columns = 0;
        for (int x = 0; x < strip.width(); ++x)
            for (int y = 16 * row; y < 16 * row + 16; ++y)
                if (strip.pixel(x, y) != strip.pixel(0, 16 * row)) {
                    ++columns;
                    break;
                }
        return columns;
    };
    QFont digitFont = e.font();
    digitFont.setPixelSize(11);
    const int digitBox = QFontMetrics(digitFont).horizontalAdvance(QStringLiteral("0")) + 1;
    EXPECT_LE(inkColumns(3), digitBox);
    EXPECT_GT(inkColumns(4), digitBox);
    e.editor().select(0x41);
    e.screenView().drawViewCellsOfCharacter();
    for (int row = 0; row < 6; ++row)
        EXPECT_TRUE(shows(0, row, view.lineFonts[size_t(row)] == 2 ? 2 : 1)) << row;

    // Saved again, each row keeps the pair it was read from.
    const QString again = path(QStringLiteral("again.atrview"));
    fake.fileNames = {again};
    saveViewButton(e)->click();
    const QByteArray saved = readTestFile(again);
    EXPECT_TRUE(saved.contains("\"lines\":\"FF020501FE00")) << saved.left(2300).toStdString();
    // A click on the strip makes the row font 2, whatever it held.
    e.screenView().onLineFontStripPressed(16 * 2 + 3);
    EXPECT_EQ(e.document().lineFonts[2], 2);
    e.screenView().onLineFontStripPressed(3);
    EXPECT_EQ(e.document().lineFonts[0], 2);
}

TEST_F(Faults, BadPaletteFilesAtStartUpAreReported)
{
    const struct
    {
        const char *what;
        std::function<void()> make;
        // The file of 767 bytes is one short of the 768 needed and gives two messages, a heading
        // and the reason; the folder gives the reason alone.
        QStringList messages;
    } cases[] = {
        {"short",
         [&] { writeTestFile(path(QStringLiteral("kesu.act")), QByteArray(767, '\x7F')); },
         {QStringLiteral("Palette load error"),
          QStringLiteral("Cannot read \"kesu.act\": it holds fewer than 768 bytes.")}},
        {"a folder",
         [&] { folderNamed(QStringLiteral("kesu.act")); },
         {QStringLiteral("Cannot read \"kesu.act\": it is a folder")}},
    };
    for (const auto &c : cases) {
        QFile::remove(path(QStringLiteral("kesu.act")));
        QDir(path(QStringLiteral("kesu.act"))).removeRecursively();
        c.make();
        fake.messages.clear();
        MainWindow &e = start();
        EXPECT_EQ(messages(), c.messages) << c.what;
        EXPECT_EQ(e.document().palette, Palette{}) << c.what;
    }
}

TEST_F(Faults, SaveOneNeverWritesThroughALinkOutOfTheViewsFolder)
{
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim.fnt"));
    writeTestFile(victim, QByteArray("not yours"));
    QDir(dir.path()).mkdir(QStringLiteral("views"));
    const QString folder = path(QStringLiteral("views"));
    ASSERT_TRUE(QFile::link(victim, folder + QStringLiteral("/victim.fnt")));
    glyphor::Document view;
    view.fontFile1 = QStringLiteral("victim.fnt");
    view.fontFile2 = QStringLiteral("second.fnt");
    const QString file = folder + QStringLiteral("/scene.atrview");
    writeTestFile(file, viewFileBytes(view));

    MainWindow &e = start({file});
    ASSERT_EQ(e.document().fontFile1, folder + QStringLiteral("/victim.fnt"));
    fake.messages.clear();
    replaceWith(save1Button(e));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_TRUE(fake.messages[0].text.contains(QStringLiteral("outside")))
        << fake.messages[0].text.toStdString();
    EXPECT_EQ(readTestFile(victim), QByteArray("not yours"));

    // A name the user chose may still be a link.
    fake.fileNames = {folder + QStringLiteral("/victim.fnt")};
    save1AsButton(e)->click();
    EXPECT_EQ(readTestFile(victim).size(), FontBytes);
}
