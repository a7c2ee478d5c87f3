// Runs the view's Atari executable on an emulated XL machine (a8screen, a test tool run
// as a program) and compares what the machine shows with what the editor draws.
#include "A8Screen.h"
#include "CarriedFiles.h"
#include "Document.h"
#include "EmulatorPalettes.h"
#include "FontPanel.h"
#include "PaletteFile.h"
#include "PictureFile.h"
#include "ScreenPicture.h"
#include "StartedDocument.h"
#include "ViewExecutable.h"
#include "ViewRender.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace glyphor;

using glyphor::Document;

namespace {

QString a8screen()
{
    const QString fromEnvironment = qEnvironmentVariable("GLYPHOR_A8SCREEN");
    return fromEnvironment.isEmpty() ? QStringLiteral(GLYPHOR_A8SCREEN) : fromEnvironment;
}

// The colour value the machine puts out for a register. Text mode ink takes its hue from
// the background; the lowest luminance bit is not a colour the machine has.
quint8 machineColour(const Document &doc, int reg)
{
    quint8 v = doc.registers[size_t(reg)];
    if (!doc.fourColour && reg == 0)
        v = quint8((doc.registers[1] & 0xF0) | (doc.registers[0] & 0x0F));
    return v & 0xFE;
}

// The editor's view image drawn with register numbers for colours, so that each pixel
// names the register that shows it.
QImage registerView(const Document &doc)
{
    RegisterColours tags;
    for (size_t r = 0; r < tags.size(); ++r)
        tags[r] = qRgb(int(r), 0, 0);
    QImage panel = newPanelImage();
    drawFontPanel(panel, doc.fonts, tags, doc.fourColour);
    QImage view = newViewImage();
    drawView(view, panel, doc.viewCells, doc.lineFonts);
    return view;
}

// Every pixel of the editor's shown columns against the machine's playfield, and the
// pixels beside, above and below it, as wide as a normal playfield, against the
// background; the first few differences in words.
QStringList differences(const Document &doc, const Screen &screen)
{
    const int columns = doc.viewWidth();
    const int left = (ScreenWidth - columns * 8) / 2;
    const QImage view = registerView(doc);
    QStringList found;
    int count = 0;
    const auto report = [&](int x, int y, quint8 seen, quint8 expected, const QString &where) {
        if (++count <= 5)
            found << QStringLiteral("(%1, %2) %3: $%4, expected $%5")
                         .arg(x)
                         .arg(y)
                         .arg(where)
                         .arg(seen, 2, 16, QChar(u'0'))
                         .arg(expected, 2, 16, QChar(u'0'));
    };
    for (int y = 0; y < ScreenHeight; ++y) {
        for (int x = NormalLeft; x < NormalRight; ++x) {
            const int px = x - left, py = y - FirstLine;
            const bool inside = px >= 0 && px < columns * 8 && py >= 0 && py < ViewRows * 8;
            if (!inside) {
                if (screen.at(x, y) != machineColour(doc, 1))
                    report(x, y, screen.at(x, y), machineColour(doc, 1), QStringLiteral("border"));
                continue;
            }
            // One machine pixel is 2 x 2 pixels of the editor's view.
            for (int sub = 0; sub < 4; ++sub) {
                const int reg = qRed(view.pixel(2 * px + sub % 2, 2 * py + sub / 2));
                if (screen.at(x, y) != machineColour(doc, reg)) {
                    report(x, y, screen.at(x, y), machineColour(doc, reg),
                           QStringLiteral("column %1 row %2").arg(px / 8).arg(py / 8));
                    break;
                }
            }
        }
    }
    if (count > 5)
        found << QStringLiteral("%1 differences in all").arg(count);
    return found;
}

// Every code in every column, so that each row shows a different run of characters.
void fillWithEveryCode(Document &doc, int from, int to)
{
    for (int c = 0; c < ViewColumns; ++c)
        for (int r = 0; r < ViewRows; ++r)
            doc.viewCells[size_t(viewCell(c, r))] = quint8(from + (c + r * 37) % (to - from + 1));
}

// Font 2 drawn apart from font 1: each row byte mirrored.
void mirrorFontTwo(Document &doc)
{
    for (int i = 0; i < FontBytes; ++i) {
        quint8 b = doc.fonts[size_t(i)], m = 0;
        for (int bit = 0; bit < 8; ++bit)
            m = quint8(m | ((b >> bit) & 1) << (7 - bit));
        doc.fonts[size_t(FontBytes + i)] = m;
    }
}

void mixedLineFonts(Document &doc)
{
    static const quint8 lines[ViewRows] = {2, 1, 2, 2, 0, 1, 3, 2, 255, 2, 1, 1, 2,
                                           5, 2, 1, 2, 1, 1, 2, 2, 2,   4, 1, 2, 2};
    std::copy(std::begin(lines), std::end(lines), doc.lineFonts.begin());
}

void everyRegisterChanged(Document &doc)
{
    doc.registers = {0x0B, 0x94, 0x37, 0xC8, 0x2E, 0x55};
    applyLuminanceRule(doc.registers);
}

void everyByteValue(Document &doc)
{
    for (size_t i = 0; i < doc.fonts.size(); ++i)
        doc.fonts[i] = quint8(i * 73 / 8 + i);
    fillWithEveryCode(doc, 0, 255);
    mixedLineFonts(doc);
}

struct ViewCase
{
    const char *name;
    std::function<void(Document &)> change;
};

void PrintTo(const ViewCase &c, std::ostream *os)
{
    *os << c.name;
}

const ViewCase viewCases[] = {
    {"DefaultView", [](Document &) {}},
    {"FortyColumns",
     [](Document &d) {
         d.fortyColumns = true;
         fillWithEveryCode(d, 1, 127);
     }},
    {"FourColour",
     [](Document &d) {
         d.fourColour = true;
         fillWithEveryCode(d, 0, 127);
     }},
    {"MixedAndOddLineFonts",
     [](Document &d) {
         mirrorFontTwo(d);
         fillWithEveryCode(d, 0, 255);
         mixedLineFonts(d);
     }},
    {"MixedLineFontsFourColourForty",
     [](Document &d) {
         mirrorFontTwo(d);
         fillWithEveryCode(d, 0, 255);
         mixedLineFonts(d);
         d.fourColour = d.fortyColumns = true;
     }},
    {"InverseText", [](Document &d) { fillWithEveryCode(d, 128, 255); }},
    {"InverseFourColour",
     [](Document &d) {
         fillWithEveryCode(d, 128, 255);
         d.fourColour = true;
     }},
    {"EveryRegisterText",
     [](Document &d) {
         everyRegisterChanged(d);
         fillWithEveryCode(d, 0, 255);
     }},
    {"EveryRegisterFourColour",
     [](Document &d) {
         everyRegisterChanged(d);
         fillWithEveryCode(d, 0, 255);
         d.fourColour = true;
     }},
    {"EveryByteValueTextForty",
     [](Document &d) {
         everyByteValue(d);
         d.fortyColumns = true;
     }},
    {"EveryByteValueFourColour",
     [](Document &d) {
         everyByteValue(d);
         d.fourColour = true;
     }},
};

Document documentOf(const ViewCase &c)
{
    Document doc = glyphor::startedDocument();
    c.change(doc);
    return doc;
}

class OnTheMachine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(a8screen()).isExecutable())
            GTEST_SKIP() << "a8screen not found at \"" << a8screen().toStdString()
                         << "\": build it with ../shared/emulator/build.sh build/a8screen, "
                            "or name it in GLYPHOR_A8SCREEN";
    }
};

class Emulator : public OnTheMachine, public ::testing::WithParamInterface<ViewCase>
{
};

// On both television standards: their frames differ, their lines do not.
TEST_P(Emulator, ShowsWhatTheEditorDraws)
{
    const Document doc = documentOf(GetParam());
    for (const char *standard : {"--pal", "--ntsc"}) {
        SCOPED_TRACE(standard);
        const Screen screen =
            runA8Screen(a8screen(), glyphor::viewExecutable(doc), {QLatin1String(standard)});
        ASSERT_TRUE(screen.error.isEmpty()) << screen.error.toStdString();
        EXPECT_EQ(differences(doc, screen).join(u'\n').toStdString(), "");
    }
}

TEST_P(Emulator, HoldsTheEditorsFontsByteForByte)
{
    const Document doc = documentOf(GetParam());
    const quint16 fonts = glyphor::viewProgramLayout().fonts;
    const Screen screen =
        runA8Screen(a8screen(), glyphor::viewExecutable(doc), {}, fonts, 2 * FontBytes);
    ASSERT_TRUE(screen.error.isEmpty()) << screen.error.toStdString();
    EXPECT_EQ(screen.memory,
              QByteArray(reinterpret_cast<const char *>(doc.fonts.data()), 2 * FontBytes));
}

// A timer close to the attract mode, loaded with the program: the view's colours must
// not start cycling however long it stays on screen.
TEST_F(OnTheMachine, StaysOnScreenThroughTheAttractMode)
{
    Document doc = glyphor::startedDocument();
    everyRegisterChanged(doc);
    fillWithEveryCode(doc, 0, 255);
    const QByteArray atract("\x4D\x00\x4D\x00\x7F", 5);
    const Screen screen = runA8Screen(a8screen(), glyphor::viewExecutable(doc) + atract,
                                      {QStringLiteral("--frames"), QStringLiteral("600")});
    ASSERT_TRUE(screen.error.isEmpty()) << screen.error.toStdString();
    EXPECT_EQ(differences(doc, screen).join(u'\n').toStdString(), "");
}

// A segment of an executable: `bytes` loaded from `start`.
QByteArray segment(quint16 start, const QByteArray &bytes)
{
    const quint16 end = quint16(start + bytes.size() - 1);
    QByteArray out;
    for (quint16 word : {start, end})
        out.append(char(word & 0xFF)).append(char(word >> 8));
    return out + bytes;
}

constexpr quint16 Critic = 0x42;

// Loaded with the view: from the tenth vertical blank after loading, CRITIC stays set, as
// during a disk transfer, and the OS copies no shadow register into the hardware.
QByteArray criticalFromTheTenthFrame()
{
    const QByteArray code("\xA9\x07"     // $0600 lda #7: deferred vertical blank
                          "\xA0\x0A"     //       ldy #<$060A
                          "\xA2\x06"     //       ldx #>$060A
                          "\x20\x5C\xE4" //       jsr SETVBV
                          "\x60"         //       rts
                          "\xCE\x14\x06" // $060A dec $0614
                          "\xD0\x02"     //       bne +2
                          "\xE6\x42"     //       inc CRITIC
                          "\x4C\x62\xE4" //       jmp XITVBV
                          "\x0A",        // $0614 frames to go
                          21);
    return segment(0x0600, code) + segment(0x02E2, QByteArray("\x00\x06", 2)); // INITAD
}

// Row 0's font against the last row's, which the display list interrupts leave behind.
TEST_F(OnTheMachine, KeepsTheFirstRowsFontWhileTheSystemSkipsItsCopy)
{
    Document doc = startedDocument();
    mirrorFontTwo(doc);
    fillWithEveryCode(doc, 0, 255);
    doc.lineFonts[0] = 2;
    const Screen screen = runA8Screen(
        a8screen(), glyphor::viewExecutable(doc) + criticalFromTheTenthFrame(), {}, Critic, 1);
    ASSERT_TRUE(screen.error.isEmpty()) << screen.error.toStdString();
    ASSERT_EQ(screen.memory, QByteArray(1, '\x01')) << "CRITIC was not set";
    EXPECT_EQ(differences(doc, screen).join(u'\n').toStdString(), "");
}

constexpr int KeyFrame = 150;

Document colouredViewInBothFonts()
{
    Document doc = startedDocument();
    everyRegisterChanged(doc);
    mirrorFontTwo(doc);
    fillWithEveryCode(doc, 0, 255);
    mixedLineFonts(doc);
    return doc;
}

// Through the frames before the key the view, after it what DOSVEC leads to without DOS:
// the OS's own screen, the machine running on.
TEST_F(OnTheMachine, ShowsTheViewUntilAKeyIsPressed)
{
    const Document doc = colouredViewInBothFonts();
    const auto run = [&](int frames) {
        return runA8Screen(a8screen(), glyphor::viewExecutable(doc),
                           {QStringLiteral("--key"), QString::number(KeyFrame),
                            QStringLiteral("--frames"), QString::number(frames)});
    };
    const Screen before = run(KeyFrame);
    ASSERT_TRUE(before.error.isEmpty()) << before.error.toStdString();
    EXPECT_EQ(differences(doc, before).join(u'\n').toStdString(), "");
    const Screen after = run(KeyFrame + 150);
    ASSERT_TRUE(after.error.isEmpty()) << after.error.toStdString();
    EXPECT_FALSE(differences(doc, after).isEmpty()) << "the view is still shown";
}

// A DOS that only waits, for the view to return to, and a program that returns to it at
// once: after the key the machine must be as that program left it.
const QByteArray waitingDos = segment(0x0600, QByteArray("\x4C\x00\x06", 3)) + // $0600 jmp $0600
                              segment(0x000A, QByteArray("\x00\x06", 2));      // DOSVEC
const QByteArray returnAtOnce = QByteArray("\xFF\xFF", 2) +
                                segment(0x2000, QByteArray("\x6C\x0A\x00", 3)) + // jmp (DOSVEC)
                                segment(0x02E0, QByteArray("\x00\x20", 2));      // RUNAD

struct SystemLocation
{
    const char *name;
    quint16 address;
    int length;
};

TEST_F(OnTheMachine, GivesTheSystemBackOnAKey)
{
    static const SystemLocation locations[] = {
        {"VDSLST", 0x0200, 2}, {"VVBLKI", 0x0222, 2}, {"VVBLKD", 0x0224, 2},
        {"SDMCTL", 0x022F, 1}, {"SDLSTL", 0x0230, 2}, {"COLOR0..COLOR4", 0x02C4, 5},
        {"CHACT", 0x02F3, 1},  {"CHBAS", 0x02F4, 1},  {"CH (the key taken)", 0x02FC, 1},
    };
    const QStringList frames{QStringLiteral("--frames"), QString::number(KeyFrame + 150)};
    const Screen system = runA8Screen(a8screen(), returnAtOnce + waitingDos, frames, 0x0200, 0x100);
    ASSERT_TRUE(system.error.isEmpty()) << system.error.toStdString();
    const Screen screen = runA8Screen(
        a8screen(), glyphor::viewExecutable(colouredViewInBothFonts()) + waitingDos,
        frames + QStringList{QStringLiteral("--key"), QString::number(KeyFrame)}, 0x0200, 0x100);
    ASSERT_TRUE(screen.error.isEmpty()) << screen.error.toStdString();
    EXPECT_TRUE(screen.values == system.values) << "the screen is not the system's";
    for (const SystemLocation &l : locations)
        EXPECT_EQ(screen.memory.mid(l.address - 0x0200, l.length).toHex().toStdString(),
                  system.memory.mid(l.address - 0x0200, l.length).toHex().toStdString())
            << l.name;
}

// The screenshot of a view's executable, as the emulator's screenshot key saves it.
QImage screenshotOf(const Document &doc, const char *standard)
{
    QTemporaryDir dir;
    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    const Screen screen =
        runA8Screen(a8screen(), glyphor::viewExecutable(doc),
                    {QLatin1String(standard), QStringLiteral("--screenshot"), shot});
    EXPECT_TRUE(screen.error.isEmpty()) << screen.error.toStdString();
    return QImage(shot);
}

// Palette entry v of the emulator's indexed screenshot is its colour for value v.
TEST_F(OnTheMachine, ScreenshotsShowTheEmulatorsPalettesWeCarry)
{
    const struct
    {
        const char *standard;
        const Palette &palette;
    } standards[] = {{"--pal", emulatorPalPalette()}, {"--ntsc", emulatorNtscPalette()}};
    for (const auto &s : standards) {
        SCOPED_TRACE(s.standard);
        const QImage shot = screenshotOf(startedDocument(), s.standard);
        ASSERT_EQ(shot.format(), QImage::Format_Indexed8);
        const QList<QRgb> table = shot.colorTable();
        ASSERT_EQ(table.size(), 256);
        for (int v = 0; v < 256; ++v)
            EXPECT_EQ(table[v], s.palette[size_t(v)]) << "value " << v;
    }
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 95);
    return bytes;
}

// A view's screenshot, scaled and saved as users do, comes back as the same screen: every
// pixel in the colour value the machine showed there, with the border, in the emulator's
// palette. Registers are of even luminance
// and of colours no other value of the palettes shows.
TEST_F(OnTheMachine, ScreenshotsImportAsTheScreenTheyShow)
{
    const struct
    {
        const char *name;
        bool four, forty;
        ColourRegisters registers;
        bool twoFonts = false; // font 2 the mirror of font 1, rows in either
    } views[] = {
        {"text, 32 columns", false, false, {0x3C, 0x36, 0x28, 0xCA, 0x94, 0x46}},
        {"text, 40 columns", false, true, {0x9A, 0x94, 0x28, 0xCA, 0x94, 0x46}},
        {"four-colour, 32 columns", true, false, {0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46}},
        {"four-colour, 40 columns", true, true, {0x0E, 0x82, 0x3C, 0x66, 0xB8, 0xDE}},
        {"four-colour, two fonts", true, true, {0x0E, 0x82, 0x3C, 0x66, 0xB8, 0xDE}, true},
    };
    const Palette editor =
        paletteFromBytes(readCarriedFile(glyphor::CarriedFile::Palette));
    for (const auto &v : views) {
        Document doc = startedDocument();
        doc.fourColour = v.four;
        doc.fortyColumns = v.forty;
        doc.registers = v.registers;
        fillWithEveryCode(doc, 0, v.twoFonts ? 255 : 127);
        if (v.twoFonts) {
            mirrorFontTwo(doc);
            mixedLineFonts(doc);
        }
        for (size_t i = 0; i < doc.viewCells.size(); i += 7)
            doc.viewCells[i] |= 0x80;
        const QImage want = registerView(doc);
        for (const char *standard : {"--pal", "--ntsc"}) {
            const QImage shot = screenshotOf(doc, standard).convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(shot.size(), QSize(336, 240));
            for (int scale : {1, 2, 3}) {
                const QImage scaled = shot.scaled(shot.size() * scale);
                for (const char *format : {"PNG", "BMP", "JPEG"}) {
                    // At the machine's own size JPEG keeps one colour for two rows of
                    // four-colour pixels, too little to tell them apart.
                    if (v.four && scale < 2 && std::string(format) == "JPEG")
                        continue;
                    SCOPED_TRACE(std::string(v.name) + ", " + standard + ", scale " +
                                 std::to_string(scale) + ", " + format);
                    const auto picture = readPictureBytes(encoded(scaled, format),
                                                          QStringLiteral("shot"));
                    ASSERT_TRUE(picture.ok()) << picture.error().named().toStdString();
                    const auto r =
                        convertScreenPicture(picture.value(), editor, {}, QStringLiteral("shot"));
                    ASSERT_TRUE(r.ok()) << r.error().named().toStdString();
                    EXPECT_EQ(r->document.fourColour, v.four);
                    EXPECT_EQ(r->document.fortyColumns, v.forty);
                    EXPECT_EQ(r->scale, scale);
                    EXPECT_EQ(r->offset, QPoint(v.forty ? 8 : 40, 16) * scale);
                    const QString palette = QString::fromLatin1(standard) == "--pal"
                                                ? QStringLiteral("the emulator's PAL palette")
                                                : QStringLiteral("the emulator's NTSC palette");
                    EXPECT_TRUE(r->palette == palette) << r->palette.toStdString();
                    const QImage got = registerView(r->document);
                    int wrong = 0;
                    for (int y = 0; y < ViewHeight; y += 2)
                        for (int x = 0; x < doc.viewWidth() * 16; x += 2)
                            wrong += machineColour(r->document, qRed(got.pixel(x, y))) !=
                                     machineColour(doc, qRed(want.pixel(x, y)));
                    EXPECT_EQ(wrong, 0);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Views, Emulator, ::testing::ValuesIn(viewCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The BASIC exports as a user of the machine takes them: made by glyphor-tool, read from
// the H: device with ENTER, RUN on the machine's BASIC, every font byte read back.

QByteArray fontOf(std::function<quint8(int)> byte)
{
    QByteArray font(FontBytes, '\0');
    for (int i = 0; i < FontBytes; ++i)
        font[i] = char(byte(i));
    return font;
}

QByteArray standardFont()
{
    return QByteArray(reinterpret_cast<const char *>(carriedDefaultFonts().data()), FontBytes);
}

struct BasicFont
{
    const char *name;
    QByteArray (*file)(); // a .fnt, or a .fn2 whose font 2 is exported
};

// Line ends and spaces where the BASIC's line reading takes them, the two bytes that a
// wrong branch of the listing's routine lost, and a dual font last.
const BasicFont basicFonts[] = {
    {"EveryByteValueAndLineEnds",
     [] {
         QByteArray font = fontOf([](int i) { return quint8(i); });
         for (int at : {0, 103, 104, 935, 936, 1023})
             font[at] = '\x9B';
         return font;
     }},
    {"SpacesWhereLinesStart",
     [] {
         return fontOf([](int i) {
             return i % 104 == 0 || (i >= 312 && i < 520) ? quint8(0x20) : quint8(i * 37 + 11);
         });
     }},
    {"Bytes935And1023",
     [] {
         return fontOf([](int i) {
             return i == 935 ? quint8(0x3C) : i == 1023 ? quint8(0xC3) : quint8(0);
         });
     }},
    {"AllLineEnds", [] { return QByteArray(FontBytes, '\x9B'); }},
    {"StandardCharacterSet", standardFont},
    {"FontTwoOfADualFont",
     [] { return standardFont() + fontOf([](int i) { return quint8(255 - i * 3); }); }},
};

enum class BasicExport
{
    Listing,      // lines 0 to 13, RUN installs the font where location 756 points
    Data,         // DATA lines from 10000, read by a small program
    BothFontsData // font 1 from 10000 and font 2 from 20000 in one program
};

struct BasicRun
{
    std::string name;
    BasicFont font;
    BasicExport kind;
};

void PrintTo(const BasicRun &r, std::ostream *os)
{
    *os << r.name;
}

std::vector<BasicRun> basicRuns()
{
    std::vector<BasicRun> runs;
    for (const BasicFont &f : basicFonts) {
        runs.push_back({std::string("Listing") + f.name, f, BasicExport::Listing});
        runs.push_back({std::string("Data") + f.name, f, BasicExport::Data});
    }
    runs.push_back({"BothFontsData", std::end(basicFonts)[-1], BasicExport::BothFontsData});
    return runs;
}

constexpr quint16 ChbasLocation = 756, MarkerLocation = 1537;
constexpr quint16 FontOneRead = 0x5000, FontTwoRead = 0x5400; // free pages under the screen
constexpr quint16 SavmscLocation = 0x58;                      // the text screen's first byte

QString tool()
{
    return QStringLiteral(GLYPHOR_TOOL);
}

QString exportWithTool(const QString &input, const QStringList &options, const QString &output)
{
    QProcess p;
    p.start(tool(), QStringList{QStringLiteral("export"), input} + options +
                        QStringList{QStringLiteral("-o"), output});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("glyphor-tool failed: ") +
               QString::fromLocal8Bit(p.readAllStandardError());
    return {};
}

// The screen's 24 rows of 40 codes, "Error" as the machine's screen codes.
bool showsAnError(const QByteArray &memory)
{
    const int screen = quint8(memory[SavmscLocation]) | quint8(memory[SavmscLocation + 1]) << 8;
    return memory.mid(screen, 24 * 40).contains(QByteArray("\x25\x72\x72\x6F\x72"));
}

// How many bytes differ, and the first of them.
QString differingBytes(const QByteArray &seen, const QByteArray &expected)
{
    int count = 0, first = -1;
    for (int i = 0; i < expected.size(); ++i) {
        if (seen[i] != expected[i]) {
            ++count;
            first = first < 0 ? i : first;
        }
    }
    if (count == 0)
        return {};
    return QStringLiteral("%1 bytes wrong, the first at %2: $%3, expected $%4")
        .arg(count)
        .arg(first)
        .arg(quint8(seen[first]), 2, 16, QChar(u'0'))
        .arg(quint8(expected[first]), 2, 16, QChar(u'0'));
}

class BasicOnTheMachine : public OnTheMachine, public ::testing::WithParamInterface<BasicRun>
{
};

TEST_P(BasicOnTheMachine, InstallsTheFontByteForByte)
{
    const BasicRun &run = GetParam();
    QTemporaryDir dir;
    const QByteArray file = run.font.file();
    const bool dual = file.size() == 2 * FontBytes;
    const QString input = dir.filePath(dual ? QStringLiteral("in.fn2") : QStringLiteral("in.fnt"));
    writeTestFile(input, file);
    const QString font = dual ? QStringLiteral("2") : QStringLiteral("1");
    const QByteArray exported = file.right(FontBytes);
    QString typed;
    switch (run.kind) {
    case BasicExport::Listing:
        ASSERT_EQ(exportWithTool(input, {"--type", "lst", "--font", font}, dir.filePath("F.LST")),
                  QString());
        typed = QStringLiteral("ENTER \"H1:F.LST\"\nRUN\n");
        break;
    case BasicExport::Data:
        ASSERT_EQ(exportWithTool(input, {"--type", "basic", "--font", font}, dir.filePath("F.BAS")),
                  QString());
        writeTestFile(dir.filePath("R.BAS"), "1 FOR I=0 TO 1023:READ B:POKE 20480+I,B:NEXT I\r\n");
        typed = QStringLiteral("ENTER \"H6:R.BAS\"\nENTER \"H6:F.BAS\"\nRUN\n");
        break;
    case BasicExport::BothFontsData:
        ASSERT_EQ(exportWithTool(input, {"--type", "basic", "--font", "1"}, dir.filePath("F1.BAS")),
                  QString());
        ASSERT_EQ(exportWithTool(input, {"--type", "basic", "--font", "2", "--first-line", "20000"},
                                 dir.filePath("F2.BAS")),
                  QString());
        writeTestFile(dir.filePath("R.BAS"),
                      "1 RESTORE 10000:FOR I=0 TO 1023:READ B:POKE 20480+I,B:NEXT I\r\n"
                      "2 RESTORE 20000:FOR I=0 TO 1023:READ B:POKE 21504+I,B:NEXT I\r\n");
        typed =
            QStringLiteral("ENTER \"H6:R.BAS\"\nENTER \"H6:F1.BAS\"\nENTER \"H6:F2.BAS\"\nRUN\n");
        break;
    }
    // Typed after RUN, it is taken only when the machine is back at its prompt.
    typed += QStringLiteral("POKE %1,77\n").arg(MarkerLocation);
    const Screen machine = runBasic(a8screen(), dir.path(), typed, 3000);
    ASSERT_TRUE(machine.error.isEmpty()) << machine.error.toStdString();
    ASSERT_EQ(machine.memory.size(), MemoryBytes);
    EXPECT_EQ(quint8(machine.memory[MarkerLocation]), 77)
        << "the machine is not back at its prompt";
    EXPECT_FALSE(showsAnError(machine.memory));
    const auto wrongBytes = [&](int address, const QByteArray &font) {
        return differingBytes(machine.memory.mid(address, FontBytes), font).toStdString();
    };
    if (run.kind == BasicExport::Listing) {
        EXPECT_EQ(wrongBytes(quint8(machine.memory[ChbasLocation]) * 256, exported), "");
    } else if (run.kind == BasicExport::Data) {
        EXPECT_EQ(wrongBytes(FontOneRead, exported), "");
    } else {
        EXPECT_EQ(wrongBytes(FontOneRead, file.left(FontBytes)), "");
        EXPECT_EQ(wrongBytes(FontTwoRead, exported), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Exports, BasicOnTheMachine, ::testing::ValuesIn(basicRuns()),
                         [](const auto &info) { return info.param.name; });

} // namespace
