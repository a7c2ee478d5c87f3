#include "EditorDocument.h"

#include "ClipboardBlock.h"
#include "StartedDocument.h"
#include "support/Fonts.h"
#include "support/ScreenPictures.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

using namespace glyphor;
using Change = DocumentChange;

namespace {

// The parts of the document an operation may change.
enum Part : unsigned
{
    Fonts = 1 << 0,
    Cells = 1 << 1,
    Lines = 1 << 2,
    Registers = 1 << 3,
    Mode = 1 << 4,
    Width = 1 << 5,
    Names = 1 << 6,
    Folder = 1 << 7,
};

unsigned partsChanged(const Document &a, const Document &b)
{
    unsigned parts = 0;
    const auto mark = [&parts](bool differs, Part part) { parts |= differs ? unsigned(part) : 0u; };
    mark(a.fonts != b.fonts, Fonts);
    mark(a.viewCells != b.viewCells, Cells);
    mark(a.lineFonts != b.lineFonts, Lines);
    mark(a.registers != b.registers, Registers);
    mark(a.fourColour != b.fourColour, Mode);
    mark(a.fortyColumns != b.fortyColumns, Width);
    mark(a.fontFile1 != b.fontFile1 || a.fontFile2 != b.fontFile2 ||
             a.confinedFolder1 != b.confinedFolder1 || a.confinedFolder2 != b.confinedFolder2,
         Names);
    mark(a.workingFolder != b.workingFolder, Folder);
    return parts;
}

// The files the loads read, in a folder of their own so that the working folder moves.
struct Files
{
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("files/"));
    QString font = folder + QStringLiteral("a.fnt");
    QString font2 = folder + QStringLiteral("b.fnt");
    QString dual = folder + QStringLiteral("d.fn2");
    QString view = folder + QStringLiteral("v.atrview");
    QString cells = folder + QStringLiteral("s.dat");
    QString picture = folder + QStringLiteral("screen.png");
    QString small = folder + QStringLiteral("small.bmp");

    Files()
    {
        QDir().mkpath(folder);
        const Document started = startedDocument();
        // Font 1 with its first 64 characters changed: the selected one stays.
        FontBuffer changed = started.fonts;
        for (int i = 0; i < 64 * CharBytes; ++i)
            changed[size_t(i)] = quint8(~changed[size_t(i)]);
        writeTestFile(font, fontHalf(changed, FontSlot::Font1));
        writeTestFile(font2, fontHalf(filledFont(0x5A), FontSlot::Font2));
        writeTestFile(dual, fontBytes(patternFont(), 0, 2 * FontBytes));
        Document v = started;
        v.fonts = patternFont();
        v.viewCells.fill(0x42);
        v.lineFonts.fill(2);
        v.registers = {0x3A, 0x94, 0x28, 0xCA, 0x00, 0x46};
        v.fourColour = v.fortyColumns = true;
        v.fontFile1 = QStringLiteral("x.fnt");
        v.fontFile2 = QStringLiteral("y.fnt");
        writeViewFile(view, v);
        writeTestFile(cells, QByteArray(26 * 32, 'q'));
        TestScreen screen;
        randomCharacters(screen.fonts, false, 3);
        screen.fortyColumns = true;
        twoThemes(screen, 90, 7);
        screenPicture(screen, 2).save(picture);
        QImage(100, 100, QImage::Format_RGB32).save(small);
    }
};

constexpr quint16 Selected = 127; // a character that the loads of font 1 and the picture keep

struct Operation
{
    const char *name;
    std::function<void(EditorDocument &, const Files &)> setUp;
    std::function<void(EditorDocument &, const Files &)> run;
    unsigned changed;
    DocumentChanges said;
    int moved;      // slots the undo ring moved: 1 a new step, -1 one back
    UndoParts kept; // what the step to the current snapshot gives back besides the fonts
    int selectedAfter = Selected;
};

using Ed = EditorDocument &;
using F = const Files &;

void nothing(Ed, F) {}
void paint(Ed e, F)
{
    e.paintPixel(3, 2, PaintButton::Left, true, 2);
}
void fourColours(Ed e, F)
{
    e.setFourColourMode(true);
}
void loadFont1(Ed e, F f)
{
    ASSERT_TRUE(e.loadFont(f.font, FontSlot::Font1).ok());
}
void viewWithFonts(Ed e, F f)
{
    ASSERT_EQ(e.loadView(f.view, [] { return true; }).outcome, ViewLoad::Outcome::Loaded);
}
void picture(Ed e, F f)
{
    ASSERT_TRUE(e.loadScreenPicture(f.picture).ok());
}
void undo(Ed e, F)
{
    e.undoLastStep();
}
// The selected character cleared to the drawing of character 0 and placed in a cell, an
// edit still pending: compaction has a character to merge.
void blankCopyInView(Ed e, F)
{
    e.transform(Transform::Clear);
    e.placeSelectedCharacter(5, 5);
}
void compactAfterBlankCopy(Ed e, F f)
{
    blankCopyInView(e, f);
    e.compact();
}
ClipboardBlock panelBlock(Ed e, int left, int right)
{
    return clipboardBlockFromPanel(e.data().fonts, {left, 1, right, 1});
}

const DocumentChanges ViewShown = DocumentChanges(Change::AllCharacters) |
                                  Change::SelectedCharacter | Change::LineFonts | Change::Cells |
                                  Change::Registers;
const DocumentChanges UndoShown =
    DocumentChanges(Change::AllCharacters) | Change::SelectedCharacter;
const DocumentChanges PictureShown = ViewShown | Change::FontNames | Change::Mode | Change::Width |
                                     Change::Selection | Change::Duplicates;
const DocumentChanges FontLoadShown = DocumentChanges(Change::FontNames) | Change::AllCharacters |
                                      Change::Selection | Change::Duplicates;
constexpr UndoParts NoStep{};
constexpr unsigned PictureParts = Fonts | Cells | Lines | Width | Names;

const Operation operations[] = {
    {"select", nothing, [](Ed e, F) { e.select(200); }, 0, Change::Selection | Change::Duplicates,
     0, NoStep, 200},
    {"leave an edited character", paint, [](Ed e, F) { e.select(200); }, 0,
     Change::Selection | Change::Duplicates, 1, NoStep, 200},
    {"next character", paint, [](Ed e, F) { e.selectNext(); }, 0,
     Change::Selection | Change::Duplicates, 1, NoStep, Selected + 1},
    {"previous character", nothing, [](Ed e, F) { e.selectPrevious(); }, 0,
     Change::Selection | Change::Duplicates, 0, NoStep, Selected - 1},
    {"wheel", paint, [](Ed e, F) { e.step(-1); }, 0, Change::Selection | Change::Duplicates, 1,
     NoStep, Selected + 1},
    {"paint a text pixel", nothing, paint, Fonts, Change::PaintedPixel | Change::Duplicates, 0,
     NoStep},
    {"paint a four-colour pixel", fourColours,
     [](Ed e, F) { e.paintPixel(1, 2, PaintButton::Left, true, 4); }, Fonts,
     Change::PaintedPixel | Change::Duplicates, 0, NoStep},
    {"invert", nothing, [](Ed e, F) { e.transform(Transform::Invert); }, Fonts,
     Change::SelectedCharacter | Change::Duplicates, 0, NoStep},
    {"rotate in four-colour mode", fourColours, [](Ed e, F) { e.transform(Transform::RotateLeft); },
     0, Change::Duplicates, 0, NoStep},
    {"recolour", fourColours, [](Ed e, F) { e.recolour(0, 2); }, Fonts, Change::SelectedCharacter,
     0, NoStep},
    {"restore from a font", paint, [](Ed e, F f) { ASSERT_TRUE(e.restoreCharacter(f.font2).ok()); },
     Fonts, Change::SelectedCharacter | Change::Selection | Change::Duplicates, 1, NoStep},
    {"restore the default", paint,
     [](Ed e, F f) { ASSERT_TRUE(e.restoreDefaultCharacter(f.folder).ok()); }, Fonts,
     Change::SelectedCharacter | Change::Selection | Change::Duplicates, 0, NoStep},
    {"paste a character", nothing,
     [](Ed e, F) { ASSERT_TRUE(e.pasteCharacter(panelBlock(e, 2, 2)).ok()); }, Fonts,
     Change::SelectedCharacter | Change::Selection | Change::Duplicates, 1, NoStep},
    {"paste a block into the fonts", nothing,
     [](Ed e, F) {
         ASSERT_TRUE(e.pasteBlockIntoFonts(panelBlock(e, 0, 1), {5, 0}).ok());
     },
     Fonts, UndoShown | Change::Selection | Change::Duplicates, 1, NoStep, 6},
    {"paste a block into the view", nothing,
     [](Ed e, F) {
         ASSERT_TRUE(e.pasteBlockIntoView(panelBlock(e, 0, 1), {0, 0}).ok());
     },
     Cells, Change::Cells | Change::Duplicates, 0, NoStep},
    {"place a cell", nothing, [](Ed e, F) { e.placeSelectedCharacter(5, 5); }, Cells, Change::Cells,
     0, NoStep},
    {"switch a line's font", nothing, [](Ed e, F) { e.toggleLineFont(3); }, Lines,
     Change::LineFonts, 0, NoStep},
    {"forty columns", nothing, [](Ed e, F) { e.setFortyColumns(true); }, Width, Change::Width, 0,
     NoStep},
    {"clear the view", nothing, [](Ed e, F) { e.clearView(); }, Cells,
     Change::Cells | Change::LineFonts, 0, NoStep},
    {"set a register", nothing, [](Ed e, F) { e.setRegister(1, 0x94); }, Registers,
     Change::Registers, 0, NoStep},
    {"default colours", [](Ed e, F) { e.setRegister(2, 0x10); },
     [](Ed e, F) { e.restoreDefaultColours(); }, Registers,
     Change::Registers | Change::Mode | Change::Selection | Change::Duplicates, 0, NoStep},
    {"four-colour mode", nothing, fourColours, Mode,
     Change::Mode | Change::Selection | Change::Duplicates, 0, NoStep},
    {"Load 1", nothing, loadFont1, Fonts | Names | Folder, FontLoadShown, 1, UndoPart::FontNames},
    {"Load 2", nothing, [](Ed e, F f) { ASSERT_TRUE(e.loadFont(f.font2, FontSlot::Font2).ok()); },
     Fonts | Names | Folder, FontLoadShown, 1, UndoPart::FontNames},
    {"Load 1 of a dual font", nothing,
     [](Ed e, F f) { ASSERT_TRUE(e.loadFont(f.dual, FontSlot::Dual).ok()); },
     Fonts | Names | Folder, FontLoadShown, 1, UndoPart::FontNames},
    {"a font that cannot be read",
     nothing,
     [](Ed e, F f) { EXPECT_FALSE(e.loadFont(f.folder + "none.fnt", FontSlot::Font1).ok()); },
     0,
     {},
     0,
     NoStep},
    {"Load View with its fonts", nothing, viewWithFonts,
     Fonts | Cells | Lines | Registers | Mode | Width | Names | Folder,
     ViewShown | Change::FontNames | Change::Mode | Change::Width | Change::Selection |
         Change::Duplicates,
     1, UndoPart::FontNames},
    {"Load View without its fonts", nothing,
     [](Ed e, F f) { e.loadView(f.view, [] { return false; }); },
     Cells | Lines | Registers | Mode | Width | Folder,
     ViewShown | Change::Mode | Change::Width | Change::Selection | Change::Duplicates, 0, NoStep},
    {"Load View of raw cells", nothing, [](Ed e, F f) { e.loadView(f.cells, {}); }, Cells | Folder,
     ViewShown, 0, NoStep},
    {"Load View of a screen picture", nothing, picture, PictureParts | Folder, PictureShown, 1,
     UndoPart::FontNames | UndoPart::Cells | UndoPart::Screen},
    {"a picture that is refused",
     nothing,
     [](Ed e, F f) { EXPECT_FALSE(e.loadScreenPicture(f.small).ok()); },
     0,
     {},
     0,
     NoStep},
    {"Save 1 as", nothing,
     [](Ed e, F f) { ASSERT_TRUE(e.saveFontAs(FontSlot::Font1, f.folder + "c.fnt").ok()); },
     Names | Folder, Change::FontNames, 0, NoStep},
    {"Save View",
     nothing,
     [](Ed e, F f) { ASSERT_TRUE(e.saveView(f.folder + "w.atrview").ok()); },
     Folder,
     {},
     0,
     NoStep},
    {"undo an edit", paint, undo, Fonts, UndoShown, 0, NoStep},
    {"redo an edit",
     [](Ed e, F f) {
         paint(e, f);
         undo(e, f);
     },
     [](Ed e, F) { e.redoStep(); }, Fonts, UndoShown, 1, NoStep},
    {"undo Load 1", loadFont1, undo, Fonts | Names, UndoShown | Change::FontNames, -1, NoStep},
    {"redo Load 1",
     [](Ed e, F f) {
         loadFont1(e, f);
         undo(e, f);
     },
     [](Ed e, F) { e.redoStep(); }, Fonts | Names, UndoShown | Change::FontNames, 1,
     UndoPart::FontNames},
    {"undo Load View with its fonts", viewWithFonts, undo, Fonts | Names,
     UndoShown | Change::FontNames, -1, NoStep},
    {"undo a screen picture", picture, undo, PictureParts, PictureShown, -1, NoStep},
    {"redo a screen picture",
     [](Ed e, F f) {
         picture(e, f);
         undo(e, f);
     },
     [](Ed e, F) { e.redoStep(); }, PictureParts, PictureShown, 1,
     UndoPart::FontNames | UndoPart::Cells | UndoPart::Screen},
    {"compact",
     [](Ed e, F f) {
         blankCopyInView(e, f);
         e.recordPendingChanges();
     },
     [](Ed e, F) { e.compact(); }, Cells, Change::Cells, 1, UndoPart::Cells},
    // The pending edit stays a step of its own.
    {"compact after an edit", blankCopyInView, [](Ed e, F) { e.compact(); }, Cells, Change::Cells,
     2, UndoPart::Cells},
    {"compact with nothing to merge", nothing, [](Ed e, F) { e.compact(); }, 0, {}, 0, NoStep},
    {"undo a compaction", compactAfterBlankCopy, undo, Cells,
     UndoShown | Change::Cells | Change::LineFonts | Change::Duplicates, -1, NoStep},
    {"redo a compaction",
     [](Ed e, F f) {
         compactAfterBlankCopy(e, f);
         undo(e, f);
     },
     [](Ed e, F) { e.redoStep(); }, Cells,
     UndoShown | Change::Cells | Change::LineFonts | Change::Duplicates, 1, UndoPart::Cells},
    {"enter Mega Copy mode", paint, [](Ed e, F) { e.setMegaCopyMode(true); }, 0,
     Change::MegaCopyMode, 0, NoStep},
    {"leave Mega Copy mode after an edit",
     [](Ed e, F f) {
         e.setMegaCopyMode(true);
         paint(e, f);
     },
     [](Ed e, F) { e.setMegaCopyMode(false); }, 0,
     Change::MegaCopyMode | Change::Selection | Change::Duplicates, 1, NoStep},
    {"replace the palette", nothing, [](Ed e, F) { e.setPalette(Palette{}); }, 0,
     Change::Palette | Change::Registers, 0, NoStep},
    // Input out of range: nothing changed, nothing said.
    {"select before the first cell", nothing, [](Ed e, F) { e.select(-1); }, 0, {}, 0, NoStep},
    {"select past the last cell", paint, [](Ed e, F) { e.select(CellCount); }, 0, {}, 0, NoStep},
    {"paint right of a text character", nothing,
     [](Ed e, F) { e.paintPixel(8, 0, PaintButton::Left, true, 2); }, 0, {}, 0, NoStep},
    {"paint left of a character", nothing,
     [](Ed e, F) { e.paintPixel(-1, 0, PaintButton::Right, true, 2); }, 0, {}, 0, NoStep},
    {"paint below a character", nothing,
     [](Ed e, F) { e.paintPixel(0, 8, PaintButton::Left, false, 2); }, 0, {}, 0, NoStep},
    {"paint right of a four-colour character", fourColours,
     [](Ed e, F) { e.paintPixel(4, 0, PaintButton::Left, true, 2); }, 0, {}, 0, NoStep},
    {"paint with the luminance register", fourColours,
     [](Ed e, F) { e.paintPixel(0, 0, PaintButton::Left, false, 0); }, 0, {}, 0, NoStep},
    {"paint with a register past the drawing ones", fourColours,
     [](Ed e, F) { e.paintPixel(0, 0, PaintButton::Left, false, 5); }, 0, {}, 0, NoStep},
    {"recolour a value below 0", fourColours, [](Ed e, F) { e.recolour(-1, 2); }, 0, {}, 0,
     NoStep},
    {"recolour a value past 3", fourColours, [](Ed e, F) { e.recolour(0, 4); }, 0, {}, 0, NoStep},
    {"place right of the view", nothing, [](Ed e, F) { e.placeSelectedCharacter(ViewColumns, 0); },
     0, {}, 0, NoStep},
    {"place below the view", nothing, [](Ed e, F) { e.placeSelectedCharacter(0, ViewRows); }, 0,
     {}, 0, NoStep},
    {"place left of the view", nothing, [](Ed e, F) { e.placeSelectedCharacter(-1, 0); }, 0, {},
     0, NoStep},
    {"switch the font of a row below the view", nothing,
     [](Ed e, F) { e.toggleLineFont(ViewRows); }, 0, {}, 0, NoStep},
    {"switch the font of a row above the view", nothing, [](Ed e, F) { e.toggleLineFont(-1); }, 0,
     {}, 0, NoStep},
    {"set a register past the last", nothing, [](Ed e, F) { e.setRegister(6, 0x94); }, 0, {}, 0,
     NoStep},
    {"set a register below the first", nothing, [](Ed e, F) { e.setRegister(-1, 0x94); }, 0, {},
     0, NoStep},
    // Edits of the view after the picture are not in the history and are replaced.
    {"undo a screen picture after a view edit",
     [](Ed e, F f) {
         picture(e, f);
         e.toggleLineFont(0);
         e.placeSelectedCharacter(1, 1);
     },
     undo, PictureParts, PictureShown, -1, NoStep},
};

class EditorDocumentCommands : public ::testing::TestWithParam<Operation>
{
};

// Each command changes what it names and nothing else, says what it changed, and takes the
// undo step it should.
TEST_P(EditorDocumentCommands, ChangeSayAndRecordTheirStep)
{
    const Operation &op = GetParam();
    const Files files;
    EditorDocument e;
    e.startEmpty(files.dir.path() + u'/');
    Document started = startedDocument();
    started.workingFolder = files.dir.path() + u'/';
    e.setData(started);
    e.takeInitialSnapshot();
    e.select(Selected);
    op.setUp(e, files);
    const Document before = e.data();
    const int slot = e.undoRing().index();
    DocumentChanges said;
    QObject::connect(&e, &EditorDocument::changed,
                     [&said](DocumentChanges what, QRect) { said |= what; });
    op.run(e, files);

    EXPECT_EQ(partsChanged(before, e.data()), op.changed);
    EXPECT_EQ(said, op.said);
    const int moved = (e.undoRing().index() - slot + UndoRing::UsedSlots) % UndoRing::UsedSlots;
    EXPECT_EQ(moved, (op.moved + UndoRing::UsedSlots) % UndoRing::UsedSlots);
    const UndoStep *kept = e.undoRing().stepTo(e.undoRing().index());
    EXPECT_EQ(kept ? kept->parts : NoStep, op.kept);
    EXPECT_EQ(e.selected(), op.selectedAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, EditorDocumentCommands, ::testing::ValuesIn(operations),
                         [](const auto &info) {
                             std::string name = info.param.name;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace

// Register 0 of another hue than register 1's, from every load that brings colours: the
// document holds it in register 1's hue before anything is drawn.
TEST(EditorDocumentLoads, GiveRegisterZeroTheBackgroundsHue)
{
    const Files files;
    const Palette palette = startedDocument().palette;
    QByteArray vf2("\x03\x00", 2);
    vf2 += QByteArray(8, '\x01');
    for (int reg : {0x3A, 0x94, 0x28, 0xCA, 0x00, 0x46}) {
        const QRgb c = palette[size_t(reg)];
        vf2 += char(qRed(c));
        vf2 += char(qGreen(c));
        vf2 += char(qBlue(c));
    }
    vf2 += QByteArray(32 * 26, '\0');
    const QString older = files.folder + QStringLiteral("old.vf2");
    writeTestFile(older, vf2);

    const struct
    {
        const char *name;
        std::function<void(EditorDocument &)> load;
    } loads[] = {
        {"Load View with its fonts", [&](Ed e) { viewWithFonts(e, files); }},
        {"Load View without its fonts",
         [&](Ed e) { e.loadView(files.view, [] { return false; }); }},
        {"a start from the view", [&](Ed e) { e.startFromView(files.view); }},
        {"Load View of an older view",
         [&](Ed e) { ASSERT_EQ(e.loadView(older, {}).outcome, ViewLoad::Outcome::Loaded); }},
    };
    for (const auto &l : loads) {
        SCOPED_TRACE(l.name);
        EditorDocument e;
        e.setData(startedDocument());
        ColourRegisters shown{};
        QObject::connect(&e, &EditorDocument::changed, [&](DocumentChanges what, QRect) {
            if (what & Change::Registers)
                shown = e.data().registers;
        });
        l.load(e);
        EXPECT_EQ(e.data().registers[0], 0x9A);
        EXPECT_EQ(shown[0], 0x9A);
    }
}

// Load 1 and a screen picture take their undo step themselves, not only through the
// reselection that keeps an edited character: here the selected character stays as it was.
TEST(EditorDocumentLoads, TakeTheirStepWhenTheSelectedCharacterStays)
{
    const Files files;
    for (const auto load : {loadFont1, picture}) {
        EditorDocument e;
        e.startEmpty(files.dir.path() + u'/');
        e.setData(startedDocument());
        e.takeInitialSnapshot();
        e.select(Selected);
        const Document before = e.data();
        load(e, files);
        const auto character = [&](const Document &d) {
            return fontBytes(d.fonts, characterOffset(Selected), CharBytes);
        };
        ASSERT_EQ(character(e.data()), character(before));
        ASSERT_NE(e.data().fonts, before.fonts);
        EXPECT_EQ(e.undoRing().index(), 1);
        e.undoLastStep();
        EXPECT_EQ(e.data().fonts, before.fonts);
        EXPECT_EQ(e.data().fontFile1, before.fontFile1);
    }
}
