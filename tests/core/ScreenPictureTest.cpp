#include "ScreenPicture.h"
#include "DocumentFiles.h"
#include "StartedDocument.h"

#include "support/ScreenPictures.h"

#include "EmulatorPalettes.h"
#include "PictureFile.h"

#include <QBuffer>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace glyphor;

using glyphor::convertScreenPicture;
using glyphor::ScreenPictureOptions;

namespace {

glyphor::Result<glyphor::ScreenPicture> convert(const QImage &picture,
                                                const ScreenPictureOptions &options = {})
{
    return convertScreenPicture(picture, carriedTestPalette(), options,
                                QStringLiteral("screen.png"));
}

TestScreen pangram()
{
    TestScreen s;
    LineFonts lines;
    writeStartingView(s.viewCells, lines);
    return s;
}

TestScreen wordsInInverse()
{
    static const char text[] = "Every cell a character, equal cells one. ";
    TestScreen s;
    s.fortyColumns = true;
    int n = 0;
    for (int r = 0; r < ViewRows; ++r)
        for (int c = 0; c < ViewColumns; ++c) {
            const int ch = text[n++ % (sizeof text - 1)];
            const int code = ch < 0x60 ? ch - 0x20 : ch;
            s.viewCells[size_t(viewCell(c, r))] = quint8(r % 3 == 1 && c < 12 ? code | 0x80 : code);
        }
    return s;
}

// The background's colour is at indexes $A0 and $C0; only hue C holds the ink.
TestScreen sharedBackgroundColour()
{
    TestScreen s = pangram();
    s.registers[0] = 0xC8;
    s.registers[1] = 0xC0;
    return s;
}

TestScreen textThemes()
{
    TestScreen s;
    randomCharacters(s.fonts, false, 3);
    s.fortyColumns = true;
    twoThemes(s, 100, 4);
    return s;
}

TestScreen fourColourFont1()
{
    TestScreen s;
    randomCharacters(s.fonts, true, 5);
    s.fourColour = true;
    std::mt19937 gen(6);
    for (quint8 &code : s.viewCells)
        code = quint8(gen() % 60 | (gen() % 4 == 0 ? 0x80 : 0));
    return s;
}

TestScreen fourColourThemes()
{
    TestScreen s;
    randomCharacters(s.fonts, true, 7);
    s.fourColour = true;
    s.fortyColumns = true;
    twoThemes(s, 90, 8);
    return s;
}

// Font f's characters that rows of font f show.
std::set<int> shownCharacters(const ViewBuffer &viewCells, const LineFonts &lines, int columns, int font)
{
    std::set<int> shown;
    for (int r = 0; r < ViewRows; ++r)
        for (int c = 0; c < columns; ++c)
            if (lines[size_t(r)] == font + 1)
                shown.insert(viewCells[size_t(viewCell(c, r))] % CharsPerFont);
    return shown;
}

} // namespace

TEST(ScreenPicture, ConvertedScreenRendersToThePictureItCameFrom)
{
    const struct
    {
        const char *name;
        TestScreen screen;
        bool split;
    } cases[] = {
        {"pangram", pangram(), false},
        {"words in inverse, 40 columns", wordsInInverse(), false},
        {"background colour at two indexes", sharedBackgroundColour(), false},
        {"text, two themes of rows", textThemes(), true},
        {"four-colour with PF3", fourColourFont1(), false},
        {"four-colour, two themes of rows", fourColourThemes(), true},
    };
    const FontBuffer standard = carriedDefaultFonts();
    for (const auto &c : cases) {
        for (int scale : {1, 2}) {
            SCOPED_TRACE(std::string(c.name) + ", scale " + std::to_string(scale));
            const QImage picture = screenPicture(c.screen, scale);
            const auto r = convert(picture);
            ASSERT_TRUE(r.ok()) << r.error().named().toStdString();
            const glyphor::ScreenPicture &s = r.value();
            EXPECT_TRUE(r.warnings().isEmpty());
            EXPECT_EQ(s.document.fourColour, c.screen.fourColour);
            EXPECT_EQ(s.document.fortyColumns, c.screen.fortyColumns);
            EXPECT_EQ(screenPicture(s.document, scale), picture);
            EXPECT_EQ(std::count(s.document.lineFonts.begin(), s.document.lineFonts.end(), 2) > 0,
                      c.split);
            for (int font = 0; font < 2; ++font) {
                const std::set<int> shown =
                    shownCharacters(s.document.viewCells, s.document.lineFonts, c.screen.columns(), font);
                EXPECT_EQ(int(shown.size()), s.characters[size_t(font)]);
                EXPECT_LE(s.characters[size_t(font)], CharsPerFont);
                for (int code = 0; code < CharsPerFont; ++code) {
                    const size_t at = size_t(font * FontBytes + code * CharBytes);
                    if (!shown.count(code)) {
                        EXPECT_TRUE(std::equal(standard.begin() + at, standard.begin() + at + 8,
                                               s.document.fonts.begin() + at))
                            << "font " << font + 1 << " character " << code;
                    }
                }
            }
        }
    }
}

// A decoder may leave the unused top byte of the pixels it never wrote unset: such pixels
// are of the colour they show, and no refusal names two equal colours as different ones.
TEST(ScreenPicture, PixelsDifferingOnlyInTheirUnusedByteAreOneColour)
{
    const TestScreen screen = pangram();
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const QImage picture = screenPicture(screen, scale);
        QImage unset = picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < unset.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(unset.scanLine(y));
            for (int x = y % 2; x < unset.width(); x += 2)
                line[x] &= 0xFFFFFF;
        }
        const auto r = convert(unset);
        ASSERT_TRUE(r.ok()) << r.error().named().toStdString();
        EXPECT_EQ(screenPicture(r.value().document, scale), picture);
    }
}

TEST(ScreenPicture, CellsShareCharactersAndTheirInverses)
{
    TestScreen t;
    const quint8 own[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    std::copy(own, own + 8, t.fonts.begin() + 90 * CharBytes);
    t.viewCells[size_t(viewCell(0, 0))] = 90;       // not a standard character
    t.viewCells[size_t(viewCell(1, 0))] = 90 | 128; // its inverse
    t.viewCells[size_t(viewCell(2, 0))] = 33;       // "A"
    t.viewCells[size_t(viewCell(5, 9))] = 33 | 128;
    t.viewCells[size_t(viewCell(6, 9))] = 128; // all ink: the inverse space

    const auto r = convert(screenPicture(t, 1));
    ASSERT_TRUE(r.ok()) << r.error().named().toStdString();
    const glyphor::ScreenPicture &s = r.value();
    EXPECT_EQ(s.characters[0], 3);
    EXPECT_EQ(s.characters[1], 0);
    // Standard characters keep their codes; the new one takes the lowest code left.
    EXPECT_EQ(s.document.viewCells[size_t(viewCell(0, 0))], 1);
    EXPECT_EQ(s.document.viewCells[size_t(viewCell(1, 0))], 1 | 128);
    EXPECT_EQ(s.document.viewCells[size_t(viewCell(2, 0))], 33);
    EXPECT_EQ(s.document.viewCells[size_t(viewCell(5, 9))], 33 | 128);
    EXPECT_EQ(s.document.viewCells[size_t(viewCell(6, 9))], 128);
    EXPECT_EQ(s.document.viewCells[size_t(viewCell(3, 0))], 0);
    EXPECT_TRUE(std::equal(own, own + 8, s.document.fonts.begin() + CharBytes));

    TestScreen four;
    four.fourColour = true;
    four.fonts[90 * CharBytes] = 0xE4; // one row of pixels 3, 2, 1, 0
    four.viewCells[size_t(viewCell(0, 0))] = 90;
    four.viewCells[size_t(viewCell(1, 0))] = 90 | 128; // PF3 where the other has PF2
    const auto f = convert(screenPicture(four, 2));
    ASSERT_TRUE(f.ok()) << f.error().named().toStdString();
    EXPECT_TRUE(f->document.fourColour);
    EXPECT_EQ(f->characters[0], 2);
    // Equally frequent colours: which one is PF3 follows the palette index.
    EXPECT_EQ(f->document.viewCells[size_t(viewCell(1, 0))] ^ f->document.viewCells[size_t(viewCell(0, 0))], 128);
}

TEST(ScreenPicture, RegistersComeFromThePictureOrTheGivenOnes)
{
    // The most frequent colour is the background, at the lowest index that shows it
    // together with the ink.
    const auto shared = convert(screenPicture(sharedBackgroundColour(), 1));
    ASSERT_TRUE(shared.ok());
    EXPECT_EQ(shared->document.registers[1], 0xC0);
    EXPECT_EQ(shared->document.registers[0], 0xC8);

    // An ink of another hue: the machine shows it in the background's hue.
    TestScreen other = pangram();
    other.registers[0] = 0xC8;
    const auto hue = convert(screenPicture(other, 1));
    ASSERT_TRUE(hue.ok());
    EXPECT_EQ(hue->document.registers[0], 0x08);
    ASSERT_EQ(hue.warnings().size(), 1);
    EXPECT_TRUE(hue.warnings()[0].named().contains(QStringLiteral("#629B12")));

    // Given registers: the picture is read in their colours, and kept.
    TestScreen given = fourColourFont1();
    given.registers = {0x0A, 0x94, 0x28, 0x0F, 0x00, 0x46};
    ScreenPictureOptions options;
    options.registers = given.registers;
    const auto kept = convert(screenPicture(given, 1), options);
    ASSERT_TRUE(kept.ok()) << kept.error().named().toStdString();
    EXPECT_EQ(kept->document.registers, (ColourRegisters{0x9A, 0x94, 0x28, 0x0F, 0x00, 0x46}));
    EXPECT_EQ(screenPicture(kept->document, 1), screenPicture(given, 1));
}

TEST(ScreenPicture, TakesTheBackgroundTheUserNames)
{
    const TestScreen screen = fourColourFont1();
    const QImage picture = screenPicture(screen, 1);
    ScreenPictureOptions options;
    options.background = 0x28; // PF0's colour, rarer than the background
    const auto r = convert(picture, options);
    ASSERT_TRUE(r.ok()) << r.error().named().toStdString();
    EXPECT_EQ(r->document.registers[1], 0x28);
    EXPECT_EQ(screenPicture(r->document, 1), picture);

    options.background = 0x86;
    const auto refused = convert(picture, options);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().named().contains(QStringLiteral("the background $86 is")))
        << refused.error().named().toStdString();
}

TEST(ScreenPicture, ModeFollowsTheOptionOrThePicture)
{
    // Two colours in pixel pairs: still text unless four-colour mode is asked for.
    TestScreen pairs;
    std::fill_n(pairs.fonts.begin() + 5 * CharBytes, CharBytes, quint8(0x3C));
    pairs.viewCells[0] = 5;
    const QImage picture = screenPicture(pairs, 1);
    EXPECT_FALSE(convert(picture)->document.fourColour);
    ScreenPictureOptions four;
    four.fourColour = true;
    const auto asFour = convert(picture, four);
    ASSERT_TRUE(asFour.ok()) << asFour.error().named().toStdString();
    EXPECT_TRUE(asFour->document.fourColour);
    EXPECT_EQ(screenPicture(asFour->document, 1), picture);

    ScreenPictureOptions text;
    text.fourColour = false;
    const auto refused = convert(screenPicture(fourColourFont1(), 1), text);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error().named().contains(QStringLiteral("third colour")));
}

// `screen` at the machine's resolution inside a border of its background, `width` x
// `height`, its top left at `at`; then scaled.
QImage framed(const TestScreen &screen, int width, int height, QPoint at, int scale,
              const Palette &palette = carriedTestPalette())
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(palette[screen.registers[1]]);
    const QImage playfield = screenPicture(screen, 1, palette);
    for (int y = 0; y < playfield.height(); ++y)
        for (int x = 0; x < playfield.width(); ++x)
            picture.setPixel(at.x() + x, at.y() + y, playfield.pixel(x, y));
    return picture.scaled(picture.size() * scale);
}

TEST(ScreenPicture, FindsTheScreenInsideTheBorder)
{
    const TestScreen narrow = pangram();
    const TestScreen wide = wordsInInverse();
    const struct
    {
        const char *name;
        QImage picture;
        ScreenPictureOptions options;
        const TestScreen *screen;
        QPoint offset; // in the picture's pixels
        int scale;
    } cases[] = {
        {"screenshot, 40 columns, scale 2", framed(wide, 336, 240, {8, 16}, 2), {}, &wide,
         {16, 32}, 2},
        {"screenshot, 32 columns, scale 3", framed(narrow, 336, 240, {40, 16}, 3), {}, &narrow,
         {120, 48}, 3},
        {"whole frame, 32 columns, scale 4", framed(narrow, 384, 240, {64, 16}, 4), {}, &narrow,
         {256, 64}, 4},
        {"rows a character row lower", framed(wide, 336, 240, {8, 24}, 1), {}, &wide, {8, 24}, 1},
        {"bare playfield, scale 3", screenPicture(wide, 1).scaled(960, 624), {}, &wide, {0, 0},
         3},
        {"offset and width given",
         framed(narrow, 384, 240, {50, 10}, 2),
         [] {
             ScreenPictureOptions o;
             o.offset = QPoint(100, 20);
             o.columns = 32;
             return o;
         }(),
         &narrow,
         {100, 20},
         2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = convert(c.picture, c.options);
        ASSERT_TRUE(r.ok()) << r.error().named().toStdString();
        EXPECT_EQ(r->offset, c.offset);
        EXPECT_EQ(r->scale, c.scale);
        EXPECT_EQ(r->document.fortyColumns, c.screen->fortyColumns);
        EXPECT_EQ(r->palette, QStringLiteral("the editor's palette"));
        EXPECT_EQ(screenPicture(r->document, 1), screenPicture(*c.screen, 1));
    }
}

TEST(ScreenPicture, MatchesThePictureToTheBestPalette)
{
    // A palette of the user's whose colours are far from the program's.
    Palette own = carriedTestPalette();
    for (QRgb &c : own)
        c = qRgb(255 - qRed(c) / 2, qGreen(c) / 2, 128 + qBlue(c) / 3);
    const TestScreen screen = fourColourFont1();
    const QImage program = screenPicture(screen, 1);
    QHash<QRgb, QRgb> toOwn;
    for (int v = 255; v >= 0; --v)
        toOwn.insert(carriedTestPalette()[size_t(v)], own[size_t(v)]);
    QImage inOwn = program;
    for (int y = 0; y < inOwn.height(); ++y)
        for (int x = 0; x < inOwn.width(); ++x)
            inOwn.setPixel(x, y, toOwn.value(program.pixel(x, y)));

    EXPECT_FALSE(convert(inOwn).ok());
    ScreenPictureOptions withOwn;
    withOwn.paletteFile = NamedPalette{QStringLiteral("the palette file \"own.act\""), own};
    const auto r = convert(inOwn, withOwn);
    ASSERT_TRUE(r.ok()) << r.error().named().toStdString();
    EXPECT_EQ(r->palette, QStringLiteral("the palette file \"own.act\""));
    EXPECT_EQ(r->document.registers, convert(program)->document.registers);

    // Colours a little off, as a scaled or compressed copy has them, fall back to the
    // palette's.
    QImage off = program;
    for (int y = 0; y < off.height(); ++y)
        for (int x = 0; x < off.width(); ++x) {
            const QRgb c = off.pixel(x, y);
            const int d = (x * 7 + y * 3) % 9 - 4;
            off.setPixel(x, y, qRgb(qBound(0, qRed(c) + d, 255), qBound(0, qGreen(c) - d, 255),
                                    qBound(0, qBlue(c) + d, 255)));
        }
    const auto noisy = convert(off);
    ASSERT_TRUE(noisy.ok()) << noisy.error().named().toStdString();
    EXPECT_EQ(screenPicture(noisy->document, 1), program);
}

// The tolerance in the importer's own units: brightness in full, colour at half. Value $17's
// colour moved by about 70 in red, green and blue but mostly in colour lies 24 units away,
// or just more, and no colour of any palette lies nearer.
TEST(ScreenPicture, TakesAColourWithinTheToleranceUpToItsBoundary)
{
    TestScreen screen = pangram();
    screen.registers[0] = 0x17;
    screen.registers[1] = 0x10;
    const QImage program = screenPicture(screen, 1);
    const QRgb ink = carriedTestPalette()[0x17];
    const auto moved = [&](int r, int g, int b) {
        QImage picture = program;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) == ink)
                    picture.setPixel(x, y, qRgb(qRed(ink) + r, qGreen(ink) + g, qBlue(ink) + b));
        return picture;
    };
    const auto within = convert(moved(53, -34, -32));
    ASSERT_TRUE(within.ok()) << within.error().named().toStdString();
    EXPECT_EQ(within->document.registers[0], 0x17);
    EXPECT_EQ(screenPicture(within->document, 1), program);

    const auto beyond = convert(moved(54, -36, -26));
    ASSERT_FALSE(beyond.ok());
    EXPECT_TRUE(beyond.error().text.contains(
        QStringLiteral("25 units from the nearest colour of every palette tried (at best $17 of "
                       "the editor's palette); a colour is taken within 24 units")))
        << beyond.error().text.toStdString();
}

TEST(ScreenPicture, LoadingGivesTheDocumentThePicturesNamesAndFolder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("title.png"));
    ASSERT_TRUE(screenPicture(pangram(), 1).save(file));
    glyphor::Document doc = glyphor::startedDocument();
    // Names a view file brought, confined to its folder.
    doc.fontFile1 = QStringLiteral("/views/a.fnt");
    doc.confinedFolder1 = doc.confinedFolder2 = QStringLiteral("/views");

    const glyphor::Document before = doc;
    EXPECT_FALSE(glyphor::loadScreenPicture(doc, dir.filePath(QStringLiteral("none.png"))));
    EXPECT_EQ(doc, before);

    ASSERT_TRUE(glyphor::loadScreenPicture(doc, file));
    EXPECT_EQ(doc.fontFile1, dir.filePath(QStringLiteral("title1.fnt")));
    EXPECT_EQ(doc.fontFile2, dir.filePath(QStringLiteral("title2.fnt")));
    EXPECT_TRUE(doc.confinedFolder1.isEmpty());
    EXPECT_TRUE(doc.confinedFolder2.isEmpty());
    EXPECT_EQ(doc.workingFolder, dir.path() + u'/');
    EXPECT_TRUE(glyphor::saveFont(doc, FontSlot::Font1));
}

namespace {

// Cells of `kinds` random characters, each cell any of them: every half of the rows shows
// nearly all, so only merging down to about one font's worth fits.
std::vector<quint64> sharedByAllRows(int kinds, unsigned seed)
{
    std::mt19937_64 gen(seed);
    std::vector<quint64> characters(static_cast<size_t>(kinds));
    for (quint64 &c : characters)
        c = gen();
    std::vector<quint64> cells(size_t(ViewColumns * ViewRows));
    for (quint64 &c : cells)
        c = characters[gen() % characters.size()];
    return cells;
}

} // namespace

TEST(ScreenPicture, MergesTheMostSimilarCharactersOnlyWhenAsked)
{
    const Palette palette = carriedTestPalette();
    const std::vector<QRgb> text = {palette[0x00], palette[0x0E]};
    const std::vector<QRgb> four = {palette[0x00], palette[0x28], palette[0xCA], palette[0x94]};
    const NearTwins twins = nearTwins();
    const struct
    {
        const char *name;
        QImage picture;
        QImage merged; // the one right answer, where there is one
    } cases[] = {
        {"near twins", cellsPicture(twins.cells, false, text),
         cellsPicture(twins.merged, false, text)},
        {"text, shared by all rows", cellsPicture(sharedByAllRows(250, 43), false, text), {}},
        {"four-colour, shared by all rows", cellsPicture(sharedByAllRows(300, 44), true, four),
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScreenPictureOptions options;
        options.reduce = true;
        const auto r = convert(c.picture, options);
        ASSERT_TRUE(r.ok()) << r.error().named().toStdString();
        const glyphor::ScreenPicture &s = r.value();
        EXPECT_LE(s.characters[0], CharsPerFont);
        EXPECT_LE(s.characters[1], CharsPerFont);
        const QImage back = screenPicture(s.document, 1);
        QList<QPoint> changedCells;
        int changedPixels = 0;
        for (int row = 0; row < ViewRows; ++row)
            for (int column = 0; column < ViewColumns; ++column) {
                int differing = 0;
                for (int y = row * 8; y < row * 8 + 8; ++y)
                    for (int x = column * 8; x < column * 8 + 8; ++x)
                        differing += back.pixel(x, y) != c.picture.pixel(x, y);
                if (differing)
                    changedCells << QPoint(column, row);
                changedPixels += differing;
            }
        EXPECT_EQ(s.changedCells, changedCells);
        EXPECT_EQ(s.changedPixels, changedPixels);
        if (!c.merged.isNull()) {
            EXPECT_EQ(back, c.merged);
            EXPECT_EQ(s.changedCells, twins.twins);
            EXPECT_EQ(s.changedPixels, twins.changedPixels);
            EXPECT_EQ(s.mergedCharacters, 5);
        }

        // Refused without the option, saying what it would change.
        const auto refused = convert(c.picture);
        ASSERT_FALSE(refused.ok());
        const QString change = QStringLiteral("--reduce would change %1 pixels in %2 cells")
                                   .arg(changedPixels)
                                   .arg(changedCells.size());
        EXPECT_TRUE(refused.error().named().endsWith(change)) << refused.error().named().toStdString();
    }
}

TEST(ScreenPicture, TheEditorsRefusalsNameTheToolsOptionThatWouldHelp)
{
    const Palette palette = carriedTestPalette();
    const std::vector<QRgb> text = {palette[0x00], palette[0x0E]};
    QImage foreign = screenPicture(pangram(), 1);
    foreign.setPixel(42, 25, qRgb(1, 250, 3));
    QImage bordered(336, 240, QImage::Format_RGB32);
    bordered.fill(palette[0x00]);
    bordered.setPixel(2, 100, palette[0x0E]);
    const struct
    {
        const char *name;
        QImage picture;
        QString option; // empty: none would help
    } cases[] = {
        {"too many characters", cellsPicture(nearTwins().cells, false, text),
         "--reduce merges the most similar characters"},
        {"a colour of no palette", foreign,
         "--palette FILE tries the palette the picture was made in"},
        {"something outside the screen", bordered,
         "--offset X,Y and --width 32|40 say where the screen lies"},
        {"none of the sizes", QImage(100, 100, QImage::Format_RGB32), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto tool = convert(c.picture);
        ScreenPictureOptions editor;
        editor.namesToolOptions = true;
        const auto named = convert(c.picture, editor);
        ASSERT_FALSE(tool.ok());
        ASSERT_FALSE(named.ok());
        EXPECT_FALSE(tool.error().text.contains(QStringLiteral("glyphor-tool")));
        EXPECT_EQ(named.error().text,
                  c.option.isEmpty()
                      ? tool.error().text
                      : tool.error().text + QStringLiteral("; glyphor-tool import-screen ") + c.option);
    }
}

namespace {

// Every code in every column, each row a different run of them, every seventh cell inverse.
void everyCode(TestScreen &s, int to)
{
    for (int c = 0; c < ViewColumns; ++c)
        for (int r = 0; r < ViewRows; ++r) {
            const size_t i = size_t(viewCell(c, r));
            s.viewCells[i] = quint8((c + r * 37) % (to + 1));
            if (i % 7 == 0)
                s.viewCells[i] |= 0x80;
        }
}

QByteArray jpegOf(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return bytes;
}

// Whether a JPEG keeps the colour of every second pixel each way only (4:2:0): the
// sampling factors of its frame header, 2 x 2 for brightness and 1 x 1 for the colour.
bool halvesColour(const QByteArray &jpeg)
{
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    return frame > 0 && jpeg.size() > frame + 19 && quint8(jpeg[frame + 11]) == 0x22 &&
           quint8(jpeg[frame + 14]) == 0x11 && quint8(jpeg[frame + 17]) == 0x11;
}

} // namespace

// The emulator's screenshot of a four-colour screen, twice its size, saved as a JPEG of
// quality 90 or 95 as most programs save one: the colour of each 2 x 2 block of pixels,
// which blurs into its neighbours. Every pixel comes back in its colour.
TEST(ScreenPicture, JpegScreenshotsOfFourColourScreensComeBackExactly)
{
    TestScreen narrow;
    narrow.fourColour = true;
    everyCode(narrow, 127);
    TestScreen wide = narrow;
    wide.fortyColumns = true;
    wide.registers = {0x0E, 0x82, 0x3C, 0x66, 0xB8, 0xDE};
    TestScreen twoFonts = wide;
    randomCharacters(twoFonts.fonts, true, 5);
    everyCode(twoFonts, 255);
    for (int r = 0; r < ViewRows; ++r)
        twoFonts.lineFonts[size_t(r)] = quint8(1 + r % 3 / 2);
    // Colours whose mixing makes the picture look nearer to another palette than its own.
    TestScreen otherColours = twoFonts;
    otherColours.registers = {0x0A, 0x94, 0x36, 0xC8, 0x2E, 0x54};
    // Font 2 the mirror image of font 1, rows in either font.
    TestScreen mirrored = wide;
    everyCode(mirrored, 255);
    for (int i = 0; i < FontBytes; ++i) {
        quint8 m = 0;
        for (int bit = 0; bit < 8; ++bit)
            m = quint8(m | (mirrored.fonts[size_t(i)] >> bit & 1) << (7 - bit));
        mirrored.fonts[size_t(FontBytes + i)] = m;
    }
    for (int r = 0; r < ViewRows; ++r)
        mirrored.lineFonts[size_t(r)] = quint8(r % 4 == 1 || r % 5 == 3 ? 1 : 2);
    const struct
    {
        const char *name;
        const TestScreen &screen;
    } screens[] = {{"32 columns", narrow},
                   {"40 columns", wide},
                   {"random characters in two fonts", twoFonts},
                   {"random characters in other colours", otherColours},
                   {"mirrored font 2", mirrored}};
    const struct
    {
        const char *name;
        const Palette &palette;
    } palettes[] = {{"the emulator's PAL palette", emulatorPalPalette()},
                    {"the emulator's NTSC palette", emulatorNtscPalette()}};
    for (const auto &s : screens)
        for (const auto &p : palettes)
            for (const int quality : {90, 95}) {
                SCOPED_TRACE(std::string(s.name) + ", " + p.name + ", quality " +
                             std::to_string(quality));
                const QPoint at(s.screen.fortyColumns ? 8 : 40, 16);
                const QByteArray jpeg =
                    jpegOf(framed(s.screen, 336, 240, at, 2, p.palette), quality);
                ASSERT_TRUE(halvesColour(jpeg));
                const auto picture = readPictureBytes(jpeg, QStringLiteral("shot.jpg"));
                ASSERT_TRUE(picture.ok()) << picture.error().named().toStdString();
                const auto r = convert(picture.value());
                ASSERT_TRUE(r.ok()) << r.error().named().toStdString();
                EXPECT_EQ(r->palette, QString::fromLatin1(p.name));
                EXPECT_TRUE(r->document.fourColour);
                const QImage want = screenPicture(s.screen, 1), got = screenPicture(r->document, 1);
                int wrong = 0;
                for (int y = 0; y < want.height(); ++y)
                    for (int x = 0; x < want.width(); ++x)
                        wrong += got.pixel(x, y) != want.pixel(x, y);
                EXPECT_EQ(wrong, 0);
            }
}
