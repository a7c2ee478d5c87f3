// Runs the real glyphor-tool on small files made here and checks its outputs against the
// core's own generators and readers.
#include "BinaryView.h"
#include "CarriedFiles.h"
#include "ExportGenerators.h"
#include "FontPanel.h"
#include "Palette.h"
#include "View.h"
#include "ViewFile.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

#include <sys/stat.h>

namespace {

struct ToolRun
{
    int code = -1;
    QString out, err;
};

TFontBuffer randomFonts(unsigned seed)
{
    std::mt19937 gen(seed);
    TFontBuffer ft;
    for (quint8 &b : ft)
        b = quint8(gen());
    return ft;
}

QByteArray fontBytes(const TFontBuffer &ft, int font)
{
    return QByteArray(reinterpret_cast<const char *>(ft.data()) + font * FontBytes, FontBytes);
}

TMyPalette carriedPalette()
{
    return PaletteFromBytes(ReadCarriedFile(CarriedFile::Palette));
}

TColorRegisters defaultRegisters()
{
    TColorRegisters cpal;
    default_pal(cpal);
    return cpal;
}

QImage panelOf(const TFontBuffer &ft, const TColorRegisters &cpal, bool gfx)
{
    QImage panel = NewPanelImage();
    RedrawSet(panel, ft, RegisterColors(carriedPalette(), cpal), gfx);
    return panel;
}

// What the editor holds after a start without arguments.
ViewFileState startState()
{
    ViewFileState s;
    s.ft = CarriedDefaultFonts();
    DefaultView(s.vw, s.chsline);
    s.cpal = defaultRegisters();
    s.fname1 = s.fname2 = QStringLiteral("Default.fnt");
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

    void writeView(const QString &name, const ViewFileState &state)
    {
        write(name, ViewFileBytes(state));
    }

    ToolRun run(const QStringList &arguments) const
    {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(GLYPHOR_TOOL), arguments);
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
    EXPECT_EQ(version.out, QStringLiteral("glyphor-tool 1.5.3.66\n"));

    const ToolRun help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char *word : {"export", "render", "convert", "info", "import", "--view"})
        EXPECT_TRUE(help.out.contains(QLatin1String(word))) << word;
}

TEST_F(ToolTest, UnreadableOrBrokenInputFailsAndLeavesTheOutput)
{
    QByteArray badHex = ViewFileBytes(startState());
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

TEST_F(ToolTest, ShortFontLoadsAsFarAsItGoesWithAWarning)
{
    write(QStringLiteral("a.fnt"), patternBytes(100, 3));
    const ToolRun r = run({"convert", "a.fnt", "-o", "out.fnt"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.contains(
        QStringLiteral("File size different (100) than expected (1024), 100 bytes read.")))
        << r.err.toStdString();
    const QByteArray standard = fontBytes(CarriedDefaultFonts(), 0);
    EXPECT_EQ(read(QStringLiteral("out.fnt")), patternBytes(100, 3) + standard.mid(100));
}

TEST_F(ToolTest, ExportWritesWhatTheGeneratorsWrite)
{
    const TFontBuffer ft = randomFonts(7);
    // A dual font named in capitals: the tool compares extensions in any case.
    write(QStringLiteral("Pair.FN2"), QByteArray(reinterpret_cast<const char *>(ft.data()), 2048));
    const QImage panel = panelOf(ft, defaultRegisters(), false);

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
                expected = FontBitmap(panel, font - 1);
            else if (c.exportType == -2)
                expected = BasicListing(ft, font - 1);
            else
                expected = FontText(ft, font - 1, c.exportType, c.hex ? DataTypeHexadecimal : 0);
            EXPECT_EQ(read(QStringLiteral("out")), expected);
        }
    }
}

TEST_F(ToolTest, ConvertRoundTripsAndStartsFromTheDefaultView)
{
    TFontBuffer ft = randomFonts(11);
    write(QStringLiteral("a.fnt"), fontBytes(ft, 0));
    ASSERT_EQ(run({"convert", "a.fnt", "-o", "a.atrview"}).code, 0);
    ASSERT_EQ(run({"convert", "a.atrview", "-o", "b.fnt"}).code, 0);
    EXPECT_EQ(read(QStringLiteral("b.fnt")), fontBytes(ft, 0));

    // "Save View" after "Load 1" on a fresh start: the default view with the new font 1.
    ViewFileState expected = startState();
    std::copy_n(ft.begin(), FontBytes, expected.ft.begin());
    expected.fname1 = QStringLiteral("a.fnt");
    EXPECT_EQ(read(QStringLiteral("a.atrview")), ViewFileBytes(expected));
    for (const char *working : {"default.atrview", "kesu.act", "Default.fnt"})
        EXPECT_FALSE(exists(QLatin1String(working))) << working;

    write(QStringLiteral("pair.fn2"), QByteArray(reinterpret_cast<const char *>(ft.data()), 2048));
    ASSERT_EQ(run({"convert", "pair.fn2", "--font", "2", "-o", "two.fnt"}).code, 0);
    EXPECT_EQ(read(QStringLiteral("two.fnt")), fontBytes(ft, 1));
    const ToolRun info = run({"info", "pair.fn2"});
    EXPECT_TRUE(info.out.contains(QStringLiteral("pair1.fnt"))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("pair2.fnt")));

    // A .dat is read and written at the width shown: 32 columns unless a view said 40.
    const QByteArray cells = patternBytes(26 * 32, 5);
    write(QStringLiteral("screen.dat"), cells);
    ASSERT_EQ(run({"convert", "screen.dat", "-o", "again.dat"}).code, 0);
    EXPECT_EQ(read(QStringLiteral("again.dat")), cells);

    ViewFileState wide = startState();
    wide.fortyColumns = true;
    for (size_t i = 0; i < wide.vw.size(); ++i)
        wide.vw[i] = quint8(i * 3);
    writeView(QStringLiteral("wide.atrview"), wide);
    ASSERT_EQ(run({"convert", "wide.atrview", "-o", "wide.dat"}).code, 0);
    EXPECT_EQ(read(QStringLiteral("wide.dat")), DatBytes(wide.vw, 40));
}

TEST_F(ToolTest, RegisterZeroIsPaintedAsLoadedButSavedWithTheBackgroundsHue)
{
    ViewFileState v = startState();
    v.cpal = {0x3A, 0x94, 0x28, 0xCA, 0x00, 0x46};
    writeView(QStringLiteral("v.atrview"), v);

    ASSERT_EQ(run({"render", "v.atrview", "-o", "panel.png"}).code, 0);
    EXPECT_EQ(readImage(QStringLiteral("panel.png")), panelOf(v.ft, v.cpal, false));

    ASSERT_EQ(run({"convert", "v.atrview", "-o", "saved.atrview"}).code, 0);
    EXPECT_TRUE(read(QStringLiteral("saved.atrview")).contains("\"colors\":\"9A9428CA0046\""));
    EXPECT_TRUE(run({"info", "v.atrview"}).out.contains(QStringLiteral("9A 94 28 CA 00 46")));

    // A picture exported from this view shows the loaded ink, and imports with it.
    ASSERT_EQ(run({"export", "v.atrview", "--type", "bmp", "-o", "v.bmp"}).code, 0);
    ASSERT_EQ(run({"import", "v.bmp", "--view", "v.atrview", "-o", "back.fnt"}).code, 0);
    EXPECT_EQ(read(QStringLiteral("back.fnt")), fontBytes(v.ft, 0));
}

TEST_F(ToolTest, RenderPaintsThePanelAndTheColumnsShown)
{
    const TFontBuffer ft = randomFonts(13);
    write(QStringLiteral("a.fnt"), fontBytes(ft, 0));
    ViewFileState four = startState();
    four.ft = ft;
    four.gfx = true;
    four.fortyColumns = true;
    four.chsline[3] = 2;
    for (size_t i = 0; i < four.vw.size(); ++i)
        four.vw[i] = quint8(i * 5);
    writeView(QStringLiteral("four.atrview"), four);

    TFontBuffer fromFnt = CarriedDefaultFonts();
    std::copy_n(ft.begin(), FontBytes, fromFnt.begin());
    const QImage textPanel = panelOf(fromFnt, defaultRegisters(), false);
    const QImage fourPanel = panelOf(ft, four.cpal, true);
    ViewFileState start = startState();
    QImage textView = NewViewImage(), fourView = NewViewImage();
    redrawview(textView, textPanel, start.vw, start.chsline);
    redrawview(fourView, fourPanel, four.vw, four.chsline);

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
    TFontBuffer ft = randomFonts(17);
    for (int c = 0; c < CharsPerFont; ++c)
        ft[size_t(c * 8)] = quint8(c); // every character different ...
    for (int c : {0, 64, 96})          // ... but for two groups in font 1
        std::fill_n(ft.begin() + c * 8, 8, quint8(0));
    std::copy_n(ft.begin() + 8, 8, ft.begin() + 2 * 8);

    ViewFileState v = startState();
    v.ft = ft;
    v.vw.fill(0);
    v.chsline[0] = 2;
    v.vw[size_t(ViewCell(0, 0))] = 65;
    v.vw[size_t(ViewCell(1, 0))] = 65 + 128; // the inverse counts as the character
    v.vw[size_t(ViewCell(2, 0))] = 5;
    v.vw[size_t(ViewCell(0, 1))] = 7;
    v.vw[size_t(ViewCell(35, 1))] = 9; // not shown with 32 columns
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

TEST_F(ToolTest, ImportReadsBackWhatBmpExportWrote)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const TFontBuffer ft = randomFonts(seed);
        write(QStringLiteral("a.fnt"), fontBytes(ft, 0));
        ASSERT_EQ(run({"export", "a.fnt", "--type", "bmp", "-o", "a.bmp"}).code, 0);
        ASSERT_EQ(run({"import", "a.bmp", "--mode", "text", "-o", "text.fnt"}).code, 0);
        EXPECT_EQ(read(QStringLiteral("text.fnt")), fontBytes(ft, 0));

        ViewFileState four = startState();
        four.ft = ft;
        four.gfx = true;
        writeView(QStringLiteral("four.atrview"), four);
        ASSERT_EQ(
            run({"export", "four.atrview", "--type", "bmp", "--font", "2", "-o", "f.bmp"}).code, 0);
        // The same picture as PNG; --mode comes from the view.
        QImage(path(QStringLiteral("f.bmp"))).save(path(QStringLiteral("f.png")));
        ASSERT_EQ(run({"import", "f.png", "--view", "four.atrview", "-o", "four.fnt"}).code, 0);
        EXPECT_EQ(read(QStringLiteral("four.fnt")), fontBytes(ft, 1));
    }
}

TEST_F(ToolTest, ImportRefusesPicturesItCannotRead)
{
    const TColorRegisters cpal = defaultRegisters();
    const TRegisterColors colors = RegisterColors(carriedPalette(), cpal);
    // Pictures as the bmp export writes them for the standard character set.
    const QImage text =
        QImage::fromData(FontBitmap(panelOf(CarriedDefaultFonts(), cpal, false), 0), "BMP");
    const QImage four =
        QImage::fromData(FontBitmap(panelOf(CarriedDefaultFonts(), cpal, true), 0), "BMP");
    QImage foreign = text;
    foreign.setPixel(37, 5, qRgb(1, 2, 3));
    QImage uneven = four;
    uneven.setPixel(10, 3, colors[2]);
    uneven.setPixel(11, 3, colors[3]);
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
