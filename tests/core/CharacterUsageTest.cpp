#include "CharacterUsage.h"
#include "Compaction.h"

#include "FontPanel.h"
#include "StartedDocument.h"
#include "ViewRender.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

using namespace glyphor;

namespace {

// The carried colours and names, every character of both fonts drawn differently, and
// an empty view in font 1 but for what each case puts in.
Document distinctDocument()
{
    Document doc = startedDocument();
    for (int font = 0; font < 2; ++font)
        for (int code = 0; code < CharsPerFont; ++code)
            for (int k = 0; k < CharBytes; ++k)
                doc.fonts[size_t(font * FontBytes + code * CharBytes + k)] =
                    quint8(k == 0   ? code
                           : k == 1 ? font + 1
                                    : code * 37 + k * 11);
    doc.viewCells.fill(0);
    doc.lineFonts.fill(1);
    return doc;
}

void copyDrawing(Document &doc, int font, int from, int to)
{
    std::copy_n(doc.fonts.begin() + font * FontBytes + from * CharBytes, CharBytes,
                doc.fonts.begin() + font * FontBytes + to * CharBytes);
}

void put(Document &doc, int column, int row, int code)
{
    doc.viewCells[size_t(viewCell(column, row))] = quint8(code);
}

struct Fixture
{
    const char *name;
    std::function<void(Document &)> build;
    std::array<int, 2> merged; // what the report must say; -1: not known by hand
};

// Few drawings, every cell and line font at random: duplicates everywhere.
void manyDuplicates(Document &doc)
{
    std::mt19937 random(7);
    for (int font = 0; font < 2; ++font)
        for (int code = 6; code < CharsPerFont; ++code)
            copyDrawing(doc, font, int(random() % 6), code);
    for (quint8 &cell : doc.viewCells)
        cell = quint8(random());
    for (quint8 &lineFont : doc.lineFonts)
        lineFont = quint8(random() % 3);
}

const Fixture fixtures[] = {
    {"duplicates within a font",
     [](Document &doc) {
         for (int copy : {40, 41, 90}) // 41 is never used
             copyDrawing(doc, 0, 7, copy);
         put(doc, 0, 0, 7);
         put(doc, 1, 0, 40);
         put(doc, 2, 0, 90);
         put(doc, 3, 0, 90 + 128);
         put(doc, 4, 7, 40);
     },
     {2, 0}},
    {"the same drawing in both fonts",
     [](Document &doc) {
         std::copy_n(doc.fonts.begin() + 3 * CharBytes, CharBytes,
                     doc.fonts.begin() + FontBytes + 12 * CharBytes);
         copyDrawing(doc, 1, 12, 30);
         doc.lineFonts[5] = 2;
         put(doc, 0, 1, 3);
         put(doc, 1, 1, 12);
         put(doc, 0, 5, 12);
         put(doc, 1, 5, 30);
         put(doc, 2, 5, 3);
     },
     {0, 1}},
    {"inverse cells onto an unused kept character",
     [](Document &doc) {
         copyDrawing(doc, 0, 20, 50);
         for (int column = 0; column < ViewColumns; column += 3)
             put(doc, column, 9, 50 + 128);
         put(doc, 5, 10, 50);
     },
     {1, 0}},
    {"codes in the hidden columns at 32 columns",
     [](Document &doc) {
         doc.fortyColumns = false;
         copyDrawing(doc, 0, 8, 60);
         for (int column = 32; column < ViewColumns; ++column)
             put(doc, column, column - 20, column % 2 ? 60 : 61 + 128);
         put(doc, 31, 0, 8);
     },
     {1, 0}},
    {"rows in font 2 and line fonts that mean font 1",
     [](Document &doc) {
         copyDrawing(doc, 1, 5, 100);
         copyDrawing(doc, 1, 5, 101);
         doc.lineFonts[2] = doc.lineFonts[3] = 2;
         doc.lineFonts[4] = 7;
         doc.lineFonts[6] = 0;
         put(doc, 0, 2, 101);
         put(doc, 39, 3, 100 + 128);
         put(doc, 0, 4, 101);
         put(doc, 1, 6, 100);
     },
     {0, 2}},
    {"many duplicates everywhere", manyDuplicates, {-1, -1}},
};

Document fixtureDocument(const Fixture &fixture)
{
    Document doc = distinctDocument();
    fixture.build(doc);
    return doc;
}

// Written from the panel cell's side, unlike the counting: every cell of every row of
// the panel cell's font is compared with its code.
struct DirectCount
{
    int cells = 0;
    std::set<int> rows;
};

DirectCount directCount(const Document &doc, int panelCell, int columns)
{
    DirectCount count;
    const int font = panelCell / 256 + 1;
    for (int row = 0; row < ViewRows; ++row) {
        const int rowFont = doc.lineFonts[size_t(row)] == 2 ? 2 : 1;
        if (rowFont != font)
            continue;
        for (int column = 0; column < columns; ++column) {
            if (doc.viewCells[size_t(column * ViewRows + row)] == panelCell % 256) {
                ++count.cells;
                count.rows.insert(row);
            }
        }
    }
    return count;
}

bool usedAnywhere(const Document &doc, int font, int code)
{
    return directCount(doc, font * 256 + code, ViewColumns).cells +
               directCount(doc, font * 256 + code + 128, ViewColumns).cells >
           0;
}

QImage shownView(const Document &doc, bool fourColour, int columns)
{
    QImage panel = newPanelImage();
    drawFontPanel(panel, doc.fonts, doc.registerColours(), fourColour);
    QImage view = newViewImage();
    drawView(view, panel, doc.viewCells, doc.lineFonts);
    return view.copy(0, 0, columns * CellSize, ViewHeight);
}

bool sameBytes(const FontBuffer &fonts, int font, int a, int b)
{
    const auto start = fonts.begin() + font * FontBytes;
    return std::equal(start + a * CharBytes, start + (a + 1) * CharBytes, start + b * CharBytes);
}

} // namespace

TEST(CharacterUsage, CountsEqualADirectCountOverTheCells)
{
    for (const Fixture &fixture : fixtures) {
        const Document doc = fixtureDocument(fixture);
        for (int columns : {32, 40}) {
            SCOPED_TRACE(std::string(fixture.name) + ", " + std::to_string(columns));
            const CharacterUsage usage = countCharacterUsage(doc.viewCells, doc.lineFonts, columns);
            for (int panelCell = 0; panelCell < CellCount; ++panelCell) {
                const DirectCount direct = directCount(doc, panelCell, columns);
                ASSERT_EQ(usage.cells[size_t(panelCell)], direct.cells) << panelCell;
                ASSERT_EQ(usage.rows[size_t(panelCell)], int(direct.rows.size())) << panelCell;
            }
        }
    }
}

TEST(CharacterUsage, ShownWidthLeavesTheHiddenColumnsOut)
{
    Document doc = distinctDocument();
    put(doc, 31, 0, 70 + 128);
    put(doc, 32, 0, 71);
    put(doc, 39, 1, 71);
    const CharacterUsage shown = countCharacterUsage(doc.viewCells, doc.lineFonts, 32);
    const CharacterUsage all = countCharacterUsage(doc.viewCells, doc.lineFonts, ViewColumns);
    EXPECT_TRUE(shown.dataCharacterUsed(FontSlot::Font1, 70));
    EXPECT_FALSE(shown.dataCharacterUsed(FontSlot::Font1, 71));
    EXPECT_EQ(all.cells[71], 2);
    EXPECT_EQ(all.rows[71], 2);
    EXPECT_EQ(shown.unusedCount(FontSlot::Font1), 126); // all but 0 and 70
    EXPECT_EQ(all.unusedCount(FontSlot::Font1), 125);
    EXPECT_EQ(all.unusedCount(FontSlot::Font2), 128);
}

TEST(Compaction, ViewDrawsTheSamePixelsAndMergedCodesAreFreed)
{
    for (const Fixture &fixture : fixtures) {
        const Document before = fixtureDocument(fixture);
        for (bool clearUnused : {false, true}) {
            SCOPED_TRACE(std::string(fixture.name) + (clearUnused ? ", cleared" : ""));
            const Compaction compacted = compactCharacters(before, clearUnused);
            const Document &after = compacted.document;

            for (bool fourColour : {false, true})
                for (int columns : {32, 40})
                    EXPECT_EQ(shownView(after, fourColour, columns),
                              shownView(before, fourColour, columns))
                        << fourColour << " " << columns;

            for (int font = 0; font < 2; ++font) {
                int unused = 0;
                for (int code = 0; code < CharsPerFont; ++code) {
                    const bool used = usedAnywhere(after, font, code);
                    unused += used ? 0 : 1;
                    for (int lower = 0; lower < code; ++lower) {
                        if (sameBytes(before.fonts, font, lower, code)) {
                            EXPECT_FALSE(used) << "font " << font << " code " << code;
                        }
                    }
                }
                EXPECT_EQ(compacted.report.unused[size_t(font)], unused);
                if (fixture.merged[size_t(font)] >= 0) {
                    EXPECT_EQ(compacted.report.merged[size_t(font)], fixture.merged[size_t(font)]);
                }
            }

            Document onlyCellsChanged = before;
            onlyCellsChanged.viewCells = after.viewCells;
            if (!clearUnused) {
                EXPECT_EQ(after, onlyCellsChanged);
            }
            onlyCellsChanged.fonts = after.fonts;
            EXPECT_EQ(after, onlyCellsChanged);

            const Compaction again = compactCharacters(after, clearUnused);
            EXPECT_EQ(again.document, after);
            EXPECT_EQ(again.report.merged, (std::array<int, 2>{0, 0}));
            EXPECT_EQ(again.report.unused, compacted.report.unused);
        }
    }
}

TEST(Compaction, ClearingZeroesEveryUnusedCharacterButCharacterZero)
{
    for (const Fixture &fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        // Font 2's character 0 is unused where no row is in font 2.
        const Document before = fixtureDocument(fixture);
        const Document after = compactCharacters(before, true).document;
        for (int font = 0; font < 2; ++font) {
            for (int code = 0; code < CharsPerFont; ++code) {
                const auto start = after.fonts.begin() + font * FontBytes + code * CharBytes;
                const bool kept = code == 0 || usedAnywhere(after, font, code);
                const auto original = before.fonts.begin() + font * FontBytes + code * CharBytes;
                const bool zero =
                    std::all_of(start, start + CharBytes, [](quint8 b) { return b == 0; });
                EXPECT_TRUE(kept ? std::equal(start, start + CharBytes, original) : zero)
                    << font << " " << code;
            }
        }
    }
}

TEST(Compaction, ReportText)
{
    const struct
    {
        CompactionReport report;
        const char *text;
    } cases[] = {
        {{{14, 3}, {37, 90}},
         "Merged 14 characters in font 1 and 3 in font 2; 37 and 90 characters are now unused."},
        {{{1, 1}, {1, 128}},
         "Merged 1 character in font 1 and 1 in font 2; 1 and 128 characters are now unused."},
        {{{0, 0}, {0, 0}},
         "Merged 0 characters in font 1 and 0 in font 2; 0 and 0 characters are now unused."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(compactionReportText(c.report), QLatin1String(c.text));
}
