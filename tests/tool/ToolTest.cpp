// Runs the real glyphor-tool on small files made here and checks its outputs against the
// core's own generators and readers.
#include "BinaryView.h"
#include "CarriedFiles.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "ExportGenerators.h"
#include "FontPanel.h"
#include "InputLoad.h"
#include "Palette.h"
#include "PaletteFile.h"
#include "StartedDocument.h"
#include "View.h"
#include "ViewExecutable.h"
#include "ViewFile.h"
#include "ViewOutput.h"
#include "ViewRender.h"
#include "support/Fonts.h"
#include "support/ScreenPictures.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <set>

#include <sys/stat.h>

using namespace glyphor;

namespace {

struct ToolRun
{
    int code = -1;
    QString out, err;
};

FontBuffer randomFonts(unsigned seed)
{
    std::mt19937 gen(seed);
    FontBuffer fonts;
    for (quint8 &b : fonts)
        b = quint8(gen());
    return fonts;
}

Palette carriedPalette()
{
    return paletteFromBytes(readCarriedFile(CarriedFile::Palette));
}

ColourRegisters defaultRegisters()
{
    ColourRegisters registers;
    setDefaultRegisters(registers);
    return registers;
}

QImage panelOf(const FontBuffer &fonts, const ColourRegisters &registers, bool fourColour)
{
    QImage panel = newPanelImage();
    drawFontPanel(panel, fonts, registerColours(carriedPalette(), registers), fourColour);
    return panel;
}

// What the editor holds after a start without arguments.
glyphor::Document startState()
{
    glyphor::Document s;
    s.fonts = carriedDefaultFonts();
    writeStartingView(s.viewCells, s.lineFonts);
    s.registers = defaultRegisters();
    s.fontFile1 = s.fontFile2 = QStringLiteral("Default.fnt");
    return s;
}

class ToolTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }
    void write(const QString &name, const QByteArray &bytes) { writeTestFile(path(name), bytes); }
    QByteArray read(const QString &name) const { return readTestFile(path(name)); }
    bool exists(const QString &name) const { return QFileInfo::exists(path(name)); }

    void writeView(const QString &name, const glyphor::Document &state)
    {
        write(name, viewFileBytes(state));
    }

    ToolRun run(const QStringList &arguments) const
    {
        return runProgram(QStringLiteral(GLYPHOR_TOOL), arguments);
    }

    // The tool run by the shell, with what Qt cannot pass: bytes that are not UTF-8 and
    // redirections. "$T" in `command` is the tool.
    ToolRun runInShell(const QString &command) const
    {
        return runProgram(QStringLiteral("/bin/sh"),
                          {"-c", QStringLiteral("T=\"$0\"; ") + command, GLYPHOR_TOOL});
    }

    ToolRun runProgram(const QString &program, const QStringList &arguments) const
    {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(program, arguments);
        ToolRun r;
        if (!p.waitForFinished(60000))
            return r;
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

    QImage readImage(const QString &name) const
    {
        return QImage(path(name)).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ToolTest, UsageErrorsExitWithTwoAndWriteNothing)
{
    write(QStringLiteral("a.fnt"), patternBytes(FontBytes, 1));
    const QList<QStringList> cases = {
        {},
        {"frobnicate", "a.fnt"},
        {"export", "a.fnt", "-o", "out.txt"},
        {"export", "a.fnt", "--type", "pdf", "-o", "out.txt"},
        {"export", "a.fnt", "--type", "basic", "--hex", "-o", "out.txt"},
        {"export", "a.fnt", "--type", "fastbasic", "--hex", "-o", "out.txt"},
        {"export", "a.fnt", "--type", "bmp", "--hex", "-o", "out.bmp"},
        {"export", "a.fnt", "--type", "asm"},
        {"export", "a.fnt", "--type", "asm", "--font", "3", "-o", "out.txt"},
        {"export", "a.fnt", "--type", "asm", "--mode", "text", "-o", "out.txt"},
        {"convert", "a.fnt", "-o", "out.txt"},
        {"convert", "a.fnt", "--font", "2", "-o", "out.atrview"},
        {"render", "a.fnt", "--what", "screen", "-o", "out.png"},
        {"render", "a.fnt", "-o", "out.bmp"},
        {"info", "a.fnt", "a.fnt"},
        {"info", "a.txt"},
        {"import", "a.png", "--mode", "eight", "-o", "out.fnt"},
        {"import", "a.png", "-o", "out.txt"},
        {"import-screen", "a.png", "-o", "out.png"},
        {"import-screen", "a.png", "-o", "out.fnt"},
        {"import-screen", "a.png", "--font", "2", "-o", "out.atrview"},
        {"import-screen", "a.png", "--mode", "eight", "-o", "out.atrview"},
        {"import-screen", "a.png", "--width", "36", "-o", "out.atrview"},
        {"import-screen", "a.png", "--offset", "8", "-o", "out.atrview"},
        {"import-screen", "a.png", "--offset", "-8,16", "-o", "out.atrview"},
        {"import-screen", "a.png", "--background", "256", "-o", "out.atrview"},
        {"import-screen", "a.png", "--background", "$2G", "-o", "out.atrview"},
        {"import-screen", "a.png", "--background", "$28", "--view", "a.fnt", "-o", "out.atrview"},
        {"import", "a.png", "--width", "40", "-o", "out.fnt"},
        {"import", "a.png", "--reduce", "-o", "out.fnt"},
        {"import-screen", "a.png", "--reduce=yes", "-o", "out.atrview"},
        {"import-screen", "a.png"},
        {"--type", "asm", "export", "a.fnt", "-o", "out.txt"},
        {"export", "a.fnt", "--type", "asm", "--frob", "-o", "out.txt"},
        {"export", "a.fnt", "--type", "asm", "--hex=yes", "-o", "out.txt"},
        {"import", "a.png", "-o", "out.fnt", "--mode"},
        {"export", "a.fnt", "--type", "asm", "--first-line", "20000", "-o", "out.txt"},
        {"export", "a.fnt", "--type", "lst", "--first-line", "20000", "-o", "out.lst"},
        {"export", "a.fnt", "--type", "basic", "--first-line", "20005", "-o", "out.txt"},
        {"export", "a.fnt", "--type", "basic", "--first-line", "31010", "-o", "out.txt"},
        {"export", "a.fnt", "--type", "basic", "--first-line", "-10", "-o", "out.txt"},
        {"export", "a.fnt", "--type", "basic", "--first-line", "ten", "-o", "out.txt"},
        {"export", "a.fnt", "--type", "basic", "-o", "out.txt", "--first-line"},
        {"render", "a.fnt", "--first-line", "0", "-o", "out.png"},
        {"export", "a.fnt", "--type", "asm", "--type", "bmp", "-o", "out.asm"},
        {"export", "a.fnt", "--type", "asm", "--hex", "--hex", "-o", "out.asm"},
        {"convert", "a.fnt", "-o", "out.fnt", "--output", "other.fnt"},
        {"import-screen", "a.png", "-o", "out.xex"},
        {"compact", "a.fnt", "-o", "out.atrview"},
        {"compact", "a.atrview", "-o", "out.dat"},
        {"compact", "a.atrview"},
        {"compact", "a.atrview", "--clear-unused=yes", "-o", "out.atrview"},
        {"compact", "a.atrview", "--font", "2", "-o", "out.atrview"},
        {"convert", "a.fnt", "--clear-unused", "-o", "out.fnt"},
        {"info", "a.fnt", "--clear-unused"},
    };
    for (const QStringList &args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const ToolRun r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("Usage:"))) << r.err.toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.fnt"});
    }
}

TEST_F(ToolTest, VersionAndHelp)
{
    const ToolRun version = run({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, QStringLiteral("glyphor-tool " GLYPHOR_PROJECT_VERSION "\n"));

    const ToolRun help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char *word : {"export", "render", "convert", "info", "import", "--view"})
        EXPECT_TRUE(help.out.contains(QLatin1String(word))) << word;
}

TEST_F(ToolTest, StandardOutputThatCannotBeWrittenFailsAndLeavesTheOutput)
{
    write(QStringLiteral("a.fnt"), patternBytes(FontBytes, 1));
    TestScreen screen;
    writeStartingView(screen.viewCells, screen.lineFonts);
    ASSERT_TRUE(screenPicture(screen, 1).save(path(QStringLiteral("screen.png"))));
    for (const char *command :
         {"info a.fnt", "--help", "--version", "import-screen screen.png -o out.atrview"}) {
        SCOPED_TRACE(command);
        const ToolRun r = runInShell(QStringLiteral("\"$T\" %1 >/dev/full").arg(command));
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, QStringLiteral("glyphor-tool: cannot write to the standard output: No "
                                        "space left on device\n"));
        EXPECT_FALSE(exists(QStringLiteral("out.atrview")));
    }
}

// Qt decodes arguments as UTF-8; a name that is not would be taken for another.
TEST_F(ToolTest, NamesThatAreNotUtf8AreUsageErrors)
{
    write(QStringLiteral("a.fnt"), patternBytes(FontBytes, 1));
    const ToolRun convert =
        runInShell(QStringLiteral("\"$T\" convert a.fnt -o \"$(printf 'out\\376.fnt')\""));
    EXPECT_EQ(convert.code, 2);
    EXPECT_TRUE(convert.err.startsWith(QStringLiteral("glyphor-tool: the argument \"out\\xfe.fnt\" "
                                                      "is not UTF-8, so no file of that name can "
                                                      "be read or written\nUsage:")))
        << convert.err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.fnt"});

    const ToolRun info =
        runInShell(QStringLiteral("\"$T\" info \"$(printf 'lat\\351\\033[2J.fnt')\""));
    EXPECT_EQ(info.code, 2);
    EXPECT_TRUE(info.err.contains(QStringLiteral("\"lat\\xe9\\x1b[2J.fnt\"")))
        << info.err.toStdString();
    EXPECT_TRUE(info.out.isEmpty());
}

// As info prints them: a name cannot steer the terminal the messages go to.
TEST_F(ToolTest, MessagesEscapeTheNamesTheyGive)
{
    const QString name = QStringLiteral("\x1b]0;owned\x07\x1b[2Jgone\n.fnt");
    const QString shown = QStringLiteral("\\x1b]0;owned\\x07\\x1b[2Jgone\\n.fnt");
    write(QStringLiteral("a.fnt"), patternBytes(FontBytes, 1));
    for (const QStringList &args :
         {QStringList{"info", name}, QStringList{"convert", "a.fnt", "-o", name + "/x.fnt"},
          QStringList{"export", name, "--type", "bmp", "-o", "x.bmp"},
          QStringList{"import", name + ".png", "-o", "x.fnt"},
          QStringList{"import-screen", name + ".png", "-o", "x.atrview"},
          QStringList{"info", "a.fnt", "--frob" + name}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const ToolRun r = run(args);
        EXPECT_NE(r.code, 0);
        EXPECT_FALSE(r.err.contains(QChar(0x1b)) || r.err.contains(QChar(0x07)));
        EXPECT_TRUE(r.err.contains(shown)) << r.err.toStdString();
    }
}

TEST_F(ToolTest, UnreadableOrBrokenInputFailsAndLeavesTheOutput)
{
    QByteArray badHex = viewFileBytes(startState());
    badHex.replace(badHex.indexOf("\"chars\":\"") + 9, 2, "ZZ");
    QByteArray newer(860, '\0');
    newer[0] = 4;
    QByteArray cutShort(100, '\0');
    cutShort[0] = 3; // version 3 promises 832 cells after the colours
    QDir(dir.path()).mkdir(QStringLiteral("folder.fnt"));
    // Opening a named pipe waits for a writer that never comes.
    for (const char *pipe : {"pipe.fnt", "pipe.fn2", "pipe.atrview", "pipe.vf2", "pipe.dat"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(path(QLatin1String(pipe))).constData(), 0600), 0);

    const struct
    {
        const char *name;
        QByteArray bytes; // null: the test writes no file of that name
        const char *reason;
    } cases[] = {
        {"missing.fnt", {}, ""},
        {"folder.fnt", {}, ""},
        {"notjson.atrview", "not json", "Viewfile broken"},
        {"nokey.atrview", R"({"version":"2007"})", "Viewfile broken: "},
        {"badhex.atrview", badHex, "ZZ"},
        {"newer.vf2", newer, "newer version"},
        {"short.vf2", cutShort, ""},
        {"pipe.fnt", {}, "it is not a regular file (a named pipe)"},
        {"pipe.fn2", {}, "it is not a regular file (a named pipe)"},
        {"pipe.atrview", {}, "it is not a regular file (a named pipe)"},
        {"pipe.vf2", {}, "it is not a regular file (a named pipe)"},
        {"pipe.dat", {}, "it is not a regular file (a named pipe)"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        SCOPED_TRACE(c.name);
        if (!c.bytes.isNull())
            write(name, c.bytes);
        write(QStringLiteral("out.fnt"), "keep");
        for (const QStringList &args :
             {QStringList{"convert", name, "-o", "out.fnt"},
              QStringList{"export", name, "--type", "lst", "-o", "out.lst"},
              QStringList{"info", name}}) {
            const ToolRun r = run(args);
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(r.err.contains(name)) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(QLatin1String(c.reason))) << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty());
        }
        EXPECT_EQ(read(QStringLiteral("out.fnt")), QByteArray("keep"));
        EXPECT_FALSE(exists(QStringLiteral("out.lst")));
    }
}

// A named pipe nobody reads would hold the tool for good.
TEST_F(ToolTest, OutputsThatAreNamedPipesAreRefusedAtOnce)
{
    write(QStringLiteral("a.fnt"), patternBytes(1024, 5));
    writeView(QStringLiteral("in.atrview"), startState());
    for (const char *pipe : {"pipe.xex", "pipe.asm", "pipe.fnt"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(path(QLatin1String(pipe))).constData(), 0600), 0);
    for (const QStringList &args :
         {QStringList{"convert", "in.atrview", "-o", "pipe.xex"},
          QStringList{"export", "a.fnt", "--type", "mads", "-o", "pipe.asm"},
          QStringList{"convert", "a.fnt", "-o", "pipe.fnt"}}) {
        const ToolRun r = run(args);
        EXPECT_EQ(r.code, 1) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Cannot write \"%1\": it is not a regular "
                                                  "file (a named pipe)")
                                       .arg(args.last())))
            << r.err.toStdString();
    }
}

TEST_F(ToolTest, ShortFontLoadsAsFarAsItGoesWithAWarning)
{
    write(QStringLiteral("a.fnt"), patternBytes(100, 3));
    const ToolRun r = run({"convert", "a.fnt", "-o", "out.fnt"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("File size different (100) than expected (1024), 100 bytes read.")))
        << r.err.toStdString();
    const QByteArray standard = fontHalf(carriedDefaultFonts(), FontSlot::Font1);
    EXPECT_EQ(read(QStringLiteral("out.fnt")), patternBytes(100, 3) + standard.mid(100));
}

TEST_F(ToolTest, ExportWritesWhatTheGeneratorsWrite)
{
    const FontBuffer fonts = randomFonts(7);
    // A dual font named in capitals: the tool compares extensions in any case.
    write(QStringLiteral("Pair.FN2"), QByteArray(reinterpret_cast<const char *>(fonts.data()), 2048));
    const QImage panel = panelOf(fonts, defaultRegisters(), false);

    const struct
    {
        const char *type;
        bool hex;
        int exportType; // -1 picture, -2 listing
    } cases[] = {
        {"asm", false, ExportAssembler},
        {"asm", true, ExportAssembler},
        {"action", false, ExportAction},
        {"action", true, ExportAction},
        {"basic", false, ExportAtariBasic},
        {"fastbasic", false, ExportFastBasic},
        {"mads", false, ExportMadsDta},
        {"mads", true, ExportMadsDta},
        {"lst", false, -2},
        {"bmp", false, -1},
    };
    for (const auto &c : cases) {
        for (int font = 1; font <= 2; ++font) {
            SCOPED_TRACE(std::string(c.type) + (c.hex ? " hex" : "") + " font " +
                         std::to_string(font));
            QStringList args = {"export", "Pair.FN2", "--type",
                                c.type,   "--font",   QString::number(font),
                                "-o",     "out"};
            if (c.hex)
                args << "--hex";
            ASSERT_EQ(run(args).code, 0);
            QByteArray expected;
            if (c.exportType == -1)
                expected = fontBitmap(panel, fontNumbered(font));
            else if (c.exportType == -2)
                expected = basicListing(fonts, fontNumbered(font));
            else
                expected = fontText(fonts, fontNumbered(font), c.exportType,
                                    c.hex ? DataTypeHexadecimal : 0);
            EXPECT_EQ(read(QStringLiteral("out")), expected);
        }
    }
}

TEST_F(ToolTest, ExportNumbersTheBasicDataFromTheFirstLineGiven)
{
    const FontBuffer fonts = randomFonts(5);
    write(QStringLiteral("pair.fn2"),
          QByteArray(reinterpret_cast<const char *>(fonts.data()), 2048));
    for (int first : {0, 20000, 31000}) {
        SCOPED_TRACE(first);
        ASSERT_EQ(run({"export", "pair.fn2", "--type", "basic", "--font", "2", "--first-line",
                       QString::number(first), "-o", "out.bas"})
                      .code,
                  0);
        EXPECT_EQ(read(QStringLiteral("out.bas")),
                  fontText(fonts, FontSlot::Font2, ExportAtariBasic, 0, first));
    }
}

TEST_F(ToolTest, ConvertRoundTripsAndStartsFromTheDefaultView)
{
    FontBuffer fonts = randomFonts(11);
    write(QStringLiteral("a.fnt"), fontHalf(fonts, FontSlot::Font1));
    ASSERT_EQ(run({"convert", "a.fnt", "-o", "a.atrview"}).code, 0);
    ASSERT_EQ(run({"convert", "a.atrview", "-o", "b.fnt"}).code, 0);
    EXPECT_EQ(read(QStringLiteral("b.fnt")), fontHalf(fonts, FontSlot::Font1));

    // "Save View" after "Load 1" on a fresh start: the default view with the new font 1.
    glyphor::Document expected = startState();
    std::copy_n(fonts.begin(), FontBytes, expected.fonts.begin());
    expected.fontFile1 = QStringLiteral("a.fnt");
    EXPECT_EQ(read(QStringLiteral("a.atrview")), viewFileBytes(expected));
    for (const char *working : {"default.atrview", "kesu.act", "Default.fnt"})
        EXPECT_FALSE(exists(QLatin1String(working))) << working;

    write(QStringLiteral("pair.fn2"), QByteArray(reinterpret_cast<const char *>(fonts.data()), 2048));
    ASSERT_EQ(run({"convert", "pair.fn2", "--font", "2", "-o", "two.fnt"}).code, 0);
    EXPECT_EQ(read(QStringLiteral("two.fnt")), fontHalf(fonts, FontSlot::Font2));
    const ToolRun info = run({"info", "pair.fn2"});
    EXPECT_TRUE(info.out.contains(QStringLiteral("pair1.fnt"))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("pair2.fnt")));

    // A .dat is read and written at the width shown: 32 columns unless a view said 40.
    const QByteArray cells = patternBytes(26 * 32, 5);
    write(QStringLiteral("screen.dat"), cells);
    ASSERT_EQ(run({"convert", "screen.dat", "-o", "again.dat"}).code, 0);
    EXPECT_EQ(read(QStringLiteral("again.dat")), cells);

    glyphor::Document wide = startState();
    wide.fortyColumns = true;
    for (size_t i = 0; i < wide.viewCells.size(); ++i)
        wide.viewCells[i] = quint8(i * 3);
    writeView(QStringLiteral("wide.atrview"), wide);
    ASSERT_EQ(run({"convert", "wide.atrview", "-o", "wide.dat"}).code, 0);
    EXPECT_EQ(read(QStringLiteral("wide.dat")), datBytes(wide.viewCells, 40));
}

TEST_F(ToolTest, ConvertWritesTheViewAsTheExecutableSaveViewWrites)
{
    glyphor::Document v = startState();
    v.fonts = randomFonts(3);
    v.fortyColumns = true;
    v.lineFonts[4] = 2;
    // Register 0 of another hue than register 1's: both programs take the luminance rule's.
    v.registers = {0x3A, 0x94, 0x28, 0xCA, 0x00, 0x46};
    writeView(QStringLiteral("v.atrview"), v);
    ASSERT_EQ(run({"convert", "v.atrview", "-o", "v.xex"}).code, 0);

    glyphor::Document doc = glyphor::startedDocument();
    ASSERT_TRUE(
        glyphor::loadInput(doc, path(QStringLiteral("v.atrview")), glyphor::InputKind::AtrView)
            .ok());
    ASSERT_TRUE(glyphor::saveView(doc, path(QStringLiteral("saved.xex"))).ok());
    EXPECT_EQ(read(QStringLiteral("v.xex")), read(QStringLiteral("saved.xex")));
    EXPECT_EQ(read(QStringLiteral("v.xex")), glyphor::viewExecutable(doc));

    // Any input the tool reads: a font goes into the default view.
    write(QStringLiteral("a.fnt"), fontHalf(v.fonts, FontSlot::Font1));
    ASSERT_EQ(run({"convert", "a.fnt", "-o", "a.XEX"}).code, 0);
    glyphor::Document started = glyphor::startedDocument();
    ASSERT_TRUE(
        glyphor::loadInput(started, path(QStringLiteral("a.fnt")), glyphor::InputKind::Font).ok());
    EXPECT_EQ(read(QStringLiteral("a.XEX")), glyphor::viewExecutable(started));

    const ToolRun withFont = run({"convert", "v.atrview", "--font", "2", "-o", "b.xex"});
    EXPECT_EQ(withFont.code, 2);
    EXPECT_FALSE(exists(QStringLiteral("b.xex")));
}

TEST_F(ToolTest, RegisterZeroTakesTheBackgroundsHueAsTheViewIsLoaded)
{
    glyphor::Document v = startState();
    v.registers = {0x3A, 0x94, 0x28, 0xCA, 0x00, 0x46};
    writeView(QStringLiteral("v.atrview"), v);

    ASSERT_EQ(run({"render", "v.atrview", "-o", "panel.png"}).code, 0);
    const glyphor::ColourRegisters shown = {0x9A, 0x94, 0x28, 0xCA, 0x00, 0x46};
    EXPECT_EQ(readImage(QStringLiteral("panel.png")), panelOf(v.fonts, shown, false));

    ASSERT_EQ(run({"convert", "v.atrview", "-o", "saved.atrview"}).code, 0);
    EXPECT_TRUE(read(QStringLiteral("saved.atrview")).contains("\"colors\":\"9A9428CA0046\""));
    EXPECT_TRUE(run({"info", "v.atrview"}).out.contains(QStringLiteral("9A 94 28 CA 00 46")));

    // A picture exported from this view shows the ink the machine shows, and imports with it.
    ASSERT_EQ(run({"export", "v.atrview", "--type", "bmp", "-o", "v.bmp"}).code, 0);
    ASSERT_EQ(run({"import", "v.bmp", "--view", "v.atrview", "-o", "back.fnt"}).code, 0);
    EXPECT_EQ(read(QStringLiteral("back.fnt")), fontHalf(v.fonts, FontSlot::Font1));
}

TEST_F(ToolTest, RenderPaintsThePanelAndTheColumnsShown)
{
    const FontBuffer fonts = randomFonts(13);
    write(QStringLiteral("a.fnt"), fontHalf(fonts, FontSlot::Font1));
    glyphor::Document four = startState();
    four.fonts = fonts;
    four.fourColour = true;
    four.fortyColumns = true;
    four.lineFonts[3] = 2;
    for (size_t i = 0; i < four.viewCells.size(); ++i)
        four.viewCells[i] = quint8(i * 5);
    writeView(QStringLiteral("four.atrview"), four);

    FontBuffer fromFnt = carriedDefaultFonts();
    std::copy_n(fonts.begin(), FontBytes, fromFnt.begin());
    const QImage textPanel = panelOf(fromFnt, defaultRegisters(), false);
    const QImage fourPanel = panelOf(fonts, four.registers, true);
    glyphor::Document start = startState();
    QImage textView = newViewImage(), fourView = newViewImage();
    drawView(textView, textPanel, start.viewCells, start.lineFonts);
    drawView(fourView, fourPanel, four.viewCells, four.lineFonts);

    const struct
    {
        const char *input, *what;
        QImage expected;
    } cases[] = {
        {"a.fnt", "panel", textPanel},
        {"a.fnt", "view", textView.copy(0, 0, 32 * 16, 26 * 16)},
        {"four.atrview", "panel", fourPanel},
        {"four.atrview", "view", fourView},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.input) + " " + c.what);
        ASSERT_EQ(run({"render", c.input, "--what", c.what, "-o", "out.png"}).code, 0);
        const QImage image = readImage(QStringLiteral("out.png"));
        EXPECT_EQ(image.size(), c.expected.size());
        EXPECT_EQ(image, c.expected);
    }
}

TEST_F(ToolTest, InfoListsDuplicatesAndCharacterUse)
{
    FontBuffer fonts = randomFonts(17);
    for (int c = 0; c < CharsPerFont; ++c)
        fonts[size_t(c * 8)] = quint8(c); // every character different ...
    for (int c : {0, 64, 96})          // ... but for two groups in font 1
        std::fill_n(fonts.begin() + c * 8, 8, quint8(0));
    std::copy_n(fonts.begin() + 8, 8, fonts.begin() + 2 * 8);

    glyphor::Document v = startState();
    v.fonts = fonts;
    v.viewCells.fill(0);
    v.lineFonts[0] = 2;
    v.viewCells[size_t(viewCell(0, 0))] = 65;
    v.viewCells[size_t(viewCell(1, 0))] = 65 + 128; // the inverse counts as the character
    v.viewCells[size_t(viewCell(2, 0))] = 5;
    v.viewCells[size_t(viewCell(0, 1))] = 7;
    v.viewCells[size_t(viewCell(35, 1))] = 9; // not shown with 32 columns
    writeView(QStringLiteral("v.atrview"), v);

    const ToolRun r = run({"info", "v.atrview"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    QStringList lines = r.out.split(u'\n');
    for (QString &line : lines)
        line = line.simplified();
    // Whole lines: the cell in column 35 must not be counted.
    for (const char *expected :
         {"font 1: 0 = 64 = 96", "font 1: 1 = 2", "font 1: 0 x 799, 7 x 1",
          "font 2: 0 x 29, 5 x 1, 65 x 2", "colors: 0E 00 28 CA 94 46", "columns: 32 shown"}) {
        EXPECT_TRUE(lines.contains(QLatin1String(expected))) << expected << "\n"
                                                             << r.out.toStdString();
    }
}

// Duplicates in both fonts, through inverse codes, in a hidden column and in rows of
// font 2.
glyphor::Document viewWithDuplicates()
{
    glyphor::Document v = startState();
    v.fonts = randomFonts(23);
    const auto copy = [&v](int font, int from, int to) {
        std::copy_n(v.fonts.begin() + font * FontBytes + from * CharBytes, CharBytes,
                    v.fonts.begin() + font * FontBytes + to * CharBytes);
    };
    for (int to : {70, 71})
        copy(0, 10, to);
    copy(1, 3, 33);
    v.viewCells.fill(0);
    v.lineFonts[4] = v.lineFonts[5] = 2;
    v.viewCells[size_t(viewCell(0, 0))] = 10;
    v.viewCells[size_t(viewCell(1, 0))] = 70;
    v.viewCells[size_t(viewCell(2, 0))] = 70 + 128;
    v.viewCells[size_t(viewCell(3, 0))] = 3;
    v.viewCells[size_t(viewCell(35, 1))] = 71; // not shown with 32 columns
    v.viewCells[size_t(viewCell(0, 4))] = 33 + 128;
    v.viewCells[size_t(viewCell(1, 4))] = 3;
    return v;
}

TEST_F(ToolTest, CompactMergesEqualCharactersAndPrintsWhatItDid)
{
    const glyphor::Document v = viewWithDuplicates();
    writeView(QStringLiteral("v.atrview"), v);
    ViewBuffer expectedCells = v.viewCells;
    expectedCells[size_t(viewCell(1, 0))] = 10;
    expectedCells[size_t(viewCell(2, 0))] = 10 + 128;
    expectedCells[size_t(viewCell(35, 1))] = 10;
    expectedCells[size_t(viewCell(0, 4))] = 3 + 128;
    ASSERT_EQ(run({"render", "v.atrview", "--what", "view", "-o", "before.png"}).code, 0);

    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "cleared" : "kept");
        QStringList args{"compact", "v.atrview", "-o", "out.atrview"};
        if (clear)
            args << "--clear-unused";
        const ToolRun r = run(args);
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("Merged 2 characters in font 1 and 1 in font 2; 125 and "
                                        "126 characters are now unused.\n"));
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

        glyphor::Document out = startedDocument();
        ASSERT_TRUE(loadInput(out, path(QStringLiteral("out.atrview")), InputKind::AtrView));
        EXPECT_EQ(out.viewCells, expectedCells);
        EXPECT_EQ(out.lineFonts, v.lineFonts);
        for (int font = 0; font < 2; ++font) {
            for (int code = 0; code < CharsPerFont; ++code) {
                const int at = font * FontBytes + code * CharBytes;
                const bool kept = !clear || code == 0 || (font == 0 && code == 10) || code == 3;
                EXPECT_EQ(fontBytes(out.fonts, at, CharBytes),
                          kept ? fontBytes(v.fonts, at, CharBytes) : QByteArray(CharBytes, 0))
                    << font << " " << code;
            }
        }
        ASSERT_EQ(run({"render", "out.atrview", "--what", "view", "-o", "after.png"}).code, 0);
        EXPECT_EQ(readImage(QStringLiteral("after.png")), readImage(QStringLiteral("before.png")));
    }

    // Nothing left to merge; a view without fonts compacts with the standard ones.
    EXPECT_EQ(run({"compact", "out.atrview", "-o", "again.atrview"}).out,
              QStringLiteral("Merged 0 characters in font 1 and 0 in font 2; 125 and 126 "
                             "characters are now unused.\n"));
    write(QStringLiteral("screen.dat"), QByteArray(26 * 32, 33));
    const ToolRun dat = run({"compact", "screen.dat", "-o", "screen.atrview"});
    EXPECT_EQ(dat.code, 0) << dat.err.toStdString();
    EXPECT_EQ(dat.out, QStringLiteral("Merged 0 characters in font 1 and 0 in font 2; 126 and 128 "
                                      "characters are now unused.\n"));
}

TEST_F(ToolTest, CompactOfABrokenViewFailsAndLeavesTheOutput)
{
    write(QStringLiteral("broken.atrview"), "not json");
    write(QStringLiteral("out.atrview"), "keep");
    const ToolRun r = run({"compact", "broken.atrview", "-o", "out.atrview"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("broken.atrview"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(read(QStringLiteral("out.atrview")), QByteArray("keep"));
}

TEST_F(ToolTest, InfoPrintsEachFontsUnusedCharactersOverAllColumns)
{
    writeView(QStringLiteral("v.atrview"), viewWithDuplicates());
    // Rows 1 to 25 hold every code; row 0, in font 2, the codes 100 to 139 but for 50.
    glyphor::Document everyCode = startState();
    for (int column = 0; column < ViewColumns; ++column)
        for (int row = 0; row < ViewRows; ++row)
            everyCode.viewCells[size_t(viewCell(column, row))] =
                quint8(row ? row * ViewColumns + column : 100 + column);
    everyCode.viewCells[size_t(viewCell(20, 0))] = 50;
    everyCode.lineFonts[0] = 2;
    writeView(QStringLiteral("all.atrview"), everyCode);

    const struct
    {
        const char *file;
        const char *font1, *font2;
    } cases[] = {
        {"v.atrview", "Font 1 unused: 1-2, 4-9, 11-69, 72-127", "Font 2 unused: 1-2, 4-32, 34-127"},
        {"all.atrview", "Font 1 unused: none", "Font 2 unused: 12-49, 51-99, 120"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const ToolRun r = run({"info", QLatin1String(c.file)});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QStringList lines = r.out.split(u'\n');
        EXPECT_TRUE(lines.contains(QLatin1String(c.font1))) << r.out.toStdString();
        EXPECT_TRUE(lines.contains(QLatin1String(c.font2))) << r.out.toStdString();
    }
}

TEST_F(ToolTest, ImportReadsBackWhatBmpExportWrote)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const FontBuffer fonts = randomFonts(seed);
        write(QStringLiteral("a.fnt"), fontHalf(fonts, FontSlot::Font1));
        ASSERT_EQ(run({"export", "a.fnt", "--type", "bmp", "-o", "a.bmp"}).code, 0);
        ASSERT_EQ(run({"import", "a.bmp", "--mode", "text", "-o", "text.fnt"}).code, 0);
        EXPECT_EQ(read(QStringLiteral("text.fnt")), fontHalf(fonts, FontSlot::Font1));

        glyphor::Document four = startState();
        four.fonts = fonts;
        four.fourColour = true;
        writeView(QStringLiteral("four.atrview"), four);
        ASSERT_EQ(
            run({"export", "four.atrview", "--type", "bmp", "--font", "2", "-o", "f.bmp"}).code, 0);
        // The same picture as PNG; --mode comes from the view.
        QImage(path(QStringLiteral("f.bmp"))).save(path(QStringLiteral("f.png")));
        ASSERT_EQ(run({"import", "f.png", "--view", "four.atrview", "-o", "four.fnt"}).code, 0);
        EXPECT_EQ(read(QStringLiteral("four.fnt")), fontHalf(fonts, FontSlot::Font2));
    }
}

TEST_F(ToolTest, ImportRefusesPicturesItCannotRead)
{
    const ColourRegisters registers = defaultRegisters();
    const RegisterColours colours = registerColours(carriedPalette(), registers);
    // Pictures as the bmp export writes them for the standard character set.
    const QImage text = QImage::fromData(
        fontBitmap(panelOf(carriedDefaultFonts(), registers, false), FontSlot::Font1), "BMP");
    const QImage four = QImage::fromData(
        fontBitmap(panelOf(carriedDefaultFonts(), registers, true), FontSlot::Font1), "BMP");
    QImage foreign = text;
    foreign.setPixel(37, 5, qRgb(1, 2, 3));
    QImage uneven = four;
    uneven.setPixel(10, 3, colours[2]);
    uneven.setPixel(11, 3, colours[3]);
    const QImage small = text.copy(0, 0, 255, 64);

    const struct
    {
        const char *name;
        QImage picture;
        const char *mode, *reason;
    } cases[] = {
        {"foreign.png", foreign, "text", "(37, 5)"},
        {"uneven.png", uneven, "four", "(11, 3)"},
        {"small.png", small, "text", "255 x 64"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.picture.save(path(QLatin1String(c.name))));
        const ToolRun r = run({"import", c.name, "--mode", c.mode, "-o", "out.fnt"});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.name))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.reason))) << r.err.toStdString();
        EXPECT_FALSE(exists(QStringLiteral("out.fnt")));
    }
}

TEST_F(ToolTest, ImportRefusesPicturesCutShort)
{
    write(QStringLiteral("a.fnt"), fontHalf(randomFonts(5), FontSlot::Font1));
    ASSERT_EQ(run({"export", "a.fnt", "--type", "bmp", "-o", "whole.bmp"}).code, 0);
    const QByteArray bmp = read(QStringLiteral("whole.bmp"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImage::fromData(bmp, "BMP").save(&buffer, "PNG"));

    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"head.bmp", bmp.left(200)},
        {"twothirds.bmp", bmp.left(bmp.size() * 2 / 3)},
        {"lastbyte.bmp", bmp.left(bmp.size() - 1)},
        {"twothirds.png", png.left(png.size() * 2 / 3)},
        {"noend.png", png.left(png.size() - 12)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write(QLatin1String(c.name), c.bytes);
        write(QStringLiteral("out.fnt"), "keep");
        const ToolRun r = run({"import", c.name, "--mode", "text", "-o", "out.fnt"});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.name))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("ends early"))) << r.err.toStdString();
        EXPECT_EQ(read(QStringLiteral("out.fnt")), QByteArray("keep"));
    }
}

TEST_F(ToolTest, InfoPrintsEachNameOnOneLineWithControlsEscaped)
{
    glyphor::Document v = startState();
    v.fontFile1 = QStringLiteral("\x1b]0;owned\x07\x1b[2Jtitle.fnt");
    v.fontFile2 = QStringLiteral("two.fnt\nfont 2 name: forged.fnt\u202e");
    writeView(QStringLiteral("v.atrview"), v);

    const ToolRun r = run({"info", "v.atrview"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QChar(0x1b)));
    EXPECT_FALSE(r.out.contains(QChar(0x202e)));
    const QStringList lines = r.out.split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("font 1 name:  \\x1b]0;owned\\x07\\x1b[2Jtitle.fnt")))
        << r.out.toStdString();
    EXPECT_TRUE(
        lines.contains(QStringLiteral("font 2 name:  two.fnt\\nfont 2 name: forged.fnt\\u{202e}")))
        << r.out.toStdString();
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^font 2 name:"))).size(), 1);
}

glyphor::Document stateOf(const TestScreen &t)
{
    glyphor::Document s = startState();
    s.fonts = t.fonts;
    s.viewCells = t.viewCells;
    s.lineFonts = t.lineFonts;
    s.registers = t.registers;
    s.fourColour = t.fourColour;
    s.fortyColumns = t.fortyColumns;
    return s;
}

TEST_F(ToolTest, ImportScreenGivesBackAViewThatRendersThePicture)
{
    TestScreen text;
    randomCharacters(text.fonts, false, 21);
    text.fortyColumns = true;
    twoThemes(text, 110, 22);
    TestScreen four;
    randomCharacters(four.fonts, true, 23);
    four.fourColour = true;
    std::mt19937 gen(24);
    for (quint8 &code : four.viewCells)
        code = quint8(gen() % 50 | (gen() % 3 == 0 ? 0x80 : 0));

    const struct
    {
        const char *name;
        TestScreen screen;
    } cases[] = {
        {"text", text},
        {"four", four},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every character of the screen differs from the others, so each one shown stays.
        std::array<std::set<int>, 2> shown;
        for (int row = 0; row < ViewRows; ++row)
            for (int column = 0; column < c.screen.columns(); ++column)
                shown[c.screen.lineFonts[size_t(row)] - 1u].insert(
                    c.screen.viewCells[size_t(viewCell(column, row))] % CharsPerFont);
        const QString characters =
            QStringLiteral("%1 in font 1, %2 in font 2").arg(shown[0].size()).arg(shown[1].size());
        writeView(QStringLiteral("v.atrview"), stateOf(c.screen));
        ASSERT_EQ(run({"render", "v.atrview", "--what", "view", "-o", "v.png"}).code, 0);
        const ToolRun r = run({"import-screen", "v.png", "-o", "out.atrview"});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("v.png: a screen of %1 columns at (0, 0), scale 2, in the "
                                        "editor's palette\n")
                             .arg(c.screen.columns()));
        ASSERT_EQ(run({"render", "out.atrview", "--what", "view", "-o", "back.png"}).code, 0);
        EXPECT_EQ(readImage(QStringLiteral("back.png")), readImage(QStringLiteral("v.png")));

        const ToolRun info = run({"info", "out.atrview"});
        QStringList lines = info.out.split(u'\n');
        for (QString &line : lines)
            line = line.simplified();
        for (const QString &expected :
             {QStringLiteral("characters: ") + characters, QStringLiteral("font 1 name: v1.fnt"),
              QStringLiteral("font 2 name: v2.fnt")})
            EXPECT_TRUE(lines.contains(expected)) << expected.toStdString() << "\n"
                                                  << info.out.toStdString();

        // The same screen as raw cells, and the registers of a view file.
        ASSERT_EQ(run({"import-screen", "v.png", "-o", "out.dat"}).code, 0);
        ASSERT_EQ(run({"convert", "out.atrview", "-o", "again.dat"}).code, 0);
        EXPECT_EQ(read(QStringLiteral("out.dat")), read(QStringLiteral("again.dat")));
        ASSERT_EQ(
            run({"import-screen", "v.png", "--view", "v.atrview", "-o", "given.atrview"}).code, 0);
        EXPECT_TRUE(run({"info", "given.atrview"})
                        .out.contains(QStringLiteral("colors:       0E 00 28 CA 94 46")));
    }
}

TEST_F(ToolTest, ImportScreenReduceMergesTheNearTwinsAndPrintsTheirCells)
{
    const Palette palette = carriedTestPalette();
    const NearTwins twins = nearTwins();
    const std::vector<QRgb> colours = {palette[0x00], palette[0x0E]};
    ASSERT_TRUE(cellsPicture(twins.cells, false, colours).save(path("twins.png")));
    const ToolRun r = run({"import-screen", "twins.png", "--reduce", "-o", "out.atrview"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("twins.png: a screen of 40 columns at (0, 0), scale 1, in the "
                                    "editor's palette\n"
                                    "twins.png: 5 characters merged into similar ones, 7 pixels "
                                    "changed in 5 cells: (3, 0), (17, 0), (30, 5), (25, 14), "
                                    "(8, 20)\n"));
    ASSERT_EQ(run({"render", "out.atrview", "--what", "view", "-o", "back.png"}).code, 0);
    EXPECT_EQ(readImage(QStringLiteral("back.png")),
              cellsPicture(twins.merged, false, colours).scaled(640, 416));

    // A screen that fits needs no merging and says nothing of it.
    TestScreen fits;
    writeView(QStringLiteral("fits.atrview"), stateOf(fits));
    ASSERT_EQ(run({"render", "fits.atrview", "--what", "view", "-o", "fits.png"}).code, 0);
    const ToolRun same = run({"import-screen", "fits.png", "--reduce", "-o", "fits.dat"});
    ASSERT_EQ(same.code, 0) << same.err.toStdString();
    EXPECT_EQ(same.out.count(u'\n'), 1) << same.out.toStdString();
}

// A four-colour picture at the machine's resolution, background filled, with pixel pairs
// painted in the cells named.
struct PairPainter
{
    QImage image{256, 208, QImage::Format_RGB32};
    explicit PairPainter(QRgb background) { image.fill(background); }
    PairPainter &paint(int column, int row, int pair, QRgb colour)
    {
        const int x = column * 8 + (pair % 4) * 2, y = row * 8 + pair / 4;
        image.setPixel(x, y, colour);
        image.setPixel(x + 1, y, colour);
        return *this;
    }
};

TEST_F(ToolTest, ImportScreenRefusesWhatItCannotCutAndLeavesTheOutput)
{
    const Palette palette = carriedTestPalette();
    const QRgb bg = palette[0x00], c1 = palette[0x28], c2 = palette[0xCA], c3 = palette[0x94],
               c4 = palette[0x46], c5 = palette[0x0F];
    TestScreen pangram;
    LineFonts lines;
    writeStartingView(pangram.viewCells, lines);
    const QImage text = screenPicture(pangram, 1);
    TestScreen fourScreen = pangram;
    fourScreen.fourColour = true;
    const QImage four = screenPicture(fourScreen, 1);

    QImage foreign = text;
    // Far from every palette's colours: #010203 would be taken for black.
    foreign.setPixel(5 * 8 + 2, 3 * 8 + 1, qRgb(1, 250, 3));
    QImage third = text;
    third.setPixel(7 * 8 + 1, 2 * 8 + 1, c1);
    QImage uneven = four;
    uneven.setPixel(3 * 8 + 2, 8 + 4, uneven.pixel(3 * 8 + 3, 8 + 4) == c1 ? c2 : c1);
    QImage block = screenPicture(pangram, 2);
    block.setPixel(2 * 16 + 1, 3 * 16, c1);
    QImage many(320, 208, QImage::Format_RGB32);
    std::mt19937 gen(31);
    for (int y = 0; y < 208; ++y)
        for (int x = 0; x < 320; ++x)
            many.setPixel(x, y, gen() % 2 ? bg : c1);
    // Fewer than 256 characters, but any half of the rows shows far more than 128.
    QImage shared(320, 208, QImage::Format_RGB32);
    std::vector<quint64> kinds(250);
    for (quint64 &k : kinds)
        k = quint64(gen()) << 32 | gen();
    std::vector<quint64> cells(40 * 26);
    for (quint64 &k : cells)
        k = kinds[gen() % kinds.size()];
    for (int y = 0; y < 208; ++y)
        for (int x = 0; x < 320; ++x)
            shared.setPixel(x, y,
                            cells[size_t(y / 8 * 40 + x / 8)] >> (y % 8 * 8 + x % 8) & 1 ? c1 : bg);
    const QImage twins = cellsPicture(nearTwins().cells, false, {bg, palette[0x0E]});
    QImage pf2AndPf3 = four;
    for (int p = 0; p < 4; ++p)
        pf2AndPf3.setPixel(6 * 8 + p, 2 * 8, p < 2 ? c3 : c4);

    glyphor::Document otherColours = startState();
    otherColours.registers = {0x3A, 0x94, 0x28, 0xCA, 0x00, 0x46};
    writeView(QStringLiteral("other.atrview"), otherColours);
    glyphor::Document fourView = startState();
    fourView.fourColour = true;
    writeView(QStringLiteral("four.atrview"), fourView);

    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(text.save(&buffer, "BMP"));
    // A run-length picture, each row 256 pixels of colour 0, cut in its last row; its
    // header gives the size of what is left.
    QByteArray runs;
    for (int row = 0; row < 208; ++row)
        runs += QByteArray("\xff\x00\x01\x00\x00\x00", 6);
    runs.chop(4);
    QByteArray rle = QByteArray(54, '\0') + QByteArray(8, '\0') + runs;
    const auto put32 = [&rle](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            rle[at + i] = char(v >> (8 * i));
    };
    rle[0] = 'B';
    rle[1] = 'M';
    put32(2, quint32(rle.size()));
    put32(10, 62);
    put32(14, 40);
    put32(18, 256);
    put32(22, 208);
    rle[26] = 1;
    rle[28] = 8;
    put32(30, 1);
    put32(34, quint32(runs.size()));
    put32(46, 2);
    // The emulator's screenshot of the text screen, with a dot in the border and with
    // colours on its first and last lines.
    QImage bordered(336, 240, QImage::Format_RGB32);
    bordered.fill(bg);
    for (int y = 0; y < 208; ++y)
        for (int x = 0; x < 256; ++x)
            bordered.setPixel(40 + x, 16 + y, text.pixel(x, y));
    QImage outside = bordered;
    outside.setPixel(2, 100, c1);
    QImage tall = bordered;
    tall.setPixel(100, 0, c1);
    tall.setPixel(100, 239, c1);
    write(QStringLiteral("short.act"), "not 768 bytes");
    QImage bomb(5000, 5000, QImage::Format_Mono);
    bomb.fill(0);
    QImage transparent = text.convertToFormat(QImage::Format_ARGB32);
    transparent.setPixel(30, 40, qRgba(0, 0, 0, 0));

    const struct
    {
        const char *name;
        QImage picture; // saved as PNG unless `bytes` are given
        QByteArray bytes;
        QStringList options;
        QStringList reasons;
    } cases[] = {
        {"missing.png", {}, {}, {}, {"No such file"}},
        {"words.png", {}, "not a picture", {}, {"not a PNG, BMP, JPEG or GIF picture"}},
        {"cut.bmp", {}, bmp.left(bmp.size() * 2 / 3), {}, {"ends early"}},
        {"cutrle.bmp",
         {},
         rle,
         {},
         {"do not describe every pixel", "before the end-of-picture mark"}},
        {"bomb.png", bomb, {}, {}, {"5000 x 5000 pixels, too large"}},
        {"transparent.png", transparent, {}, {}, {"transparent pixels", "(30, 40)"}},
        {"outside.png", outside, {}, {}, {"picture pixel (2, 100)", "outside the screen of 40"}},
        {"tall.png", tall, {}, {}, {"from line 0 to line 239", "more than the 208 lines"}},
        {"notmultiple.png",
         bordered.scaled(672, 480),
         {},
         {"--offset", "1,0"},
         {"(1, 0) is not a multiple of the picture's scale 2"}},
        {"offset.png", bordered, {}, {"--offset", "100,0"}, {"does not fit in the picture"}},
        {"width.png", text, {}, {"--width", "40"}, {"a screen of 32 columns, not 40"}},
        {"palette.png", text, {}, {"--palette", "short.act"}, {"short.act", "768 bytes"}},
        {"background.png", text, {}, {"--background", "$86"}, {"the background $86 is"}},
        {"size.png", text.copy(0, 0, 300, 208), {}, {}, {"300 x 208", "256 x 208", "640 x 416"}},
        {"foreign.png", foreign, {}, {}, {"cell (5, 3)", "#01FA03", "palette", "within 24 units"}},
        {"third.png", third, {}, {}, {"cell (7, 2)", "third colour", "#B3654F"}},
        {"uneven.png", uneven, {}, {"--mode", "four"}, {"cell (3, 1)", "two pixels wide"}},
        {"block.png", block, {}, {}, {"cell (2, 3)", "2 x 2"}},
        {"fivecell.png",
         PairPainter(bg)
             .paint(2, 2, 0, c1)
             .paint(2, 2, 1, c2)
             .paint(2, 2, 2, c3)
             .paint(2, 2, 3, c4)
             .image,
         {},
         {"--mode", "four"},
         {"cell (2, 2)", "5 colours"}},
        {"sixth.png",
         PairPainter(bg)
             .paint(0, 0, 0, c1)
             .paint(0, 0, 1, c2)
             .paint(1, 0, 0, c3)
             .paint(1, 0, 1, c4)
             .paint(4, 5, 0, c5)
             .image,
         {},
         {},
         {"cell (4, 5)", "sixth colour", "#ECECEC"}},
        {"nopf3.png",
         PairPainter(bg)
             .paint(0, 0, 0, c1)
             .paint(0, 0, 1, c2)
             .paint(0, 0, 2, c3)
             .paint(1, 0, 0, c1)
             .paint(1, 0, 1, c2)
             .paint(1, 0, 2, c4)
             .paint(2, 0, 0, c3)
             .paint(2, 0, 1, c4)
             .image,
         {},
         {},
         {"cell (2, 0)", "PF3"}},
        {"many.png", many, {}, {}, {"1040 different characters", "256"}},
        {"shared.png", shared, {}, {}, {"different characters", "no split", "256"}},
        {"twins.png",
         twins,
         {},
         {},
         {"261 different characters", "--reduce would change 7 pixels in 5 cells"}},
        {"colours.png", text, {}, {"--view", "other.atrview"}, {"cell (0, 0)", "register 0"}},
        {"pf3.png", pf2AndPf3, {}, {"--view", "four.atrview"}, {"cell (6, 2)", "PF2", "PF3"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QLatin1String(c.name);
        if (!c.picture.isNull())
            ASSERT_TRUE(c.picture.save(path(name), "PNG"));
        else if (!c.bytes.isNull())
            write(name, c.bytes);
        write(QStringLiteral("out.atrview"), "keep");
        const ToolRun r =
            run(QStringList{"import-screen", name} + c.options + QStringList{"-o", "out.atrview"});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(name)) << r.err.toStdString();
        for (const QString &reason : c.reasons)
            EXPECT_TRUE(r.err.contains(reason)) << reason.toStdString() << "\n"
                                                << r.err.toStdString();
        EXPECT_EQ(read(QStringLiteral("out.atrview")), QByteArray("keep"));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
