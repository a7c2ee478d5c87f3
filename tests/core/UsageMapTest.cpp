#include "UsageMap.h"

#include "FontPanel.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace glyphor;

namespace {

// The bottom seven rows of a cell of the layer, where the count sits: '#' black, 'o'
// white, 'y' yellow, '.' clear, '?' anything else.
std::string badgeRows(const QImage &layer, int cell)
{
    const QPoint corner = cellCorner(cell);
    QStringList rows;
    for (int y = 9; y < CellSize; ++y) {
        QString row;
        for (int x = 0; x < CellSize; ++x) {
            const QRgb p = layer.pixel(corner.x() + x, corner.y() + y);
            row += p == 0xFF000000   ? u'#'
                   : p == 0xFFFFFFFF ? u'o'
                   : p == 0xFFFFD800 ? u'y'
                   : p == 0          ? u'.'
                                     : u'?';
        }
        rows << row;
    }
    return rows.join(u'\n').toStdString();
}

CharacterUsage usageOf(std::initializer_list<std::pair<int, int>> cellsAndUses)
{
    CharacterUsage usage;
    for (const auto &[cell, uses] : cellsAndUses) {
        usage.cells[size_t(cell)] = quint16(uses);
        usage.rows[size_t(cell)] = 1;
    }
    return usage;
}

} // namespace

TEST(UsageMap, UnusedCellsAreWashedAndUsedOnesCarryTheirCount)
{
    const CharacterUsage usage = usageOf({{33, 7}, {300, 1040}});
    QImage layer = newUsageMapImage();
    drawUsageMap(layer, usage);

    const QPoint unused = cellCorner(34);
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize; ++x)
            ASSERT_EQ(layer.pixel(unused.x() + x, unused.y() + y), 0xA0600000u);

    // Above its count a used cell leaves the character as it is.
    const QPoint used = cellCorner(33);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < CellSize; ++x)
            ASSERT_EQ(layer.pixel(used.x() + x, used.y() + y), 0u) << x << "," << y;
    EXPECT_EQ(badgeRows(layer, 33), QStringList({
                                                    "...........ooooo",
                                                    "...........o###o",
                                                    "...........ooo#o",
                                                    "...........ooo#o",
                                                    "...........oo#oo",
                                                    "...........oo#oo",
                                                    "...........ooooo",
                                                })
                                        .join(u'\n')
                                        .toStdString());
    // The most used one: four digits on yellow, in a yellow frame.
    EXPECT_EQ(badgeRows(layer, 300), QStringList({
                                                     "yyyyyyyyyyyyyyyy",
                                                     "y#yy###y#y#y###y",
                                                     "##yy#y#y#y#y#y#y",
                                                     "y#yy#y#y###y#y#y",
                                                     "y#yy#y#yyy#y#y#y",
                                                     "###y###yyy#y###y",
                                                     "yyyyyyyyyyyyyyyy",
                                                 })
                                         .join(u'\n')
                                         .toStdString());
    const QPoint most = cellCorner(300);
    EXPECT_EQ(layer.pixel(most), 0xFFFFD800u);
    EXPECT_EQ(layer.pixel(most + QPoint(15, 4)), 0xFFFFD800u);
    EXPECT_EQ(layer.pixel(most + QPoint(4, 4)), 0u);
}

TEST(UsageMap, RedrawingTheChangedCellsGivesTheWholeDrawing)
{
    const CharacterUsage start = usageOf({{33, 7}, {161, 3}, {300, 12}});
    const std::vector<std::pair<const char *, CharacterUsage>> changes = {
        {"a count up by one", usageOf({{33, 8}, {161, 3}, {300, 12}})},
        {"a cell no longer used", usageOf({{33, 7}, {300, 12}})},
        {"a new most used", usageOf({{33, 13}, {161, 3}, {300, 12}})},
        {"two most used", usageOf({{33, 12}, {161, 3}, {300, 12}})},
        {"a cell newly used", usageOf({{33, 7}, {161, 3}, {300, 12}, {511, 1}})},
        {"nothing used", CharacterUsage{}},
    };
    for (const auto &[name, after] : changes) {
        QImage redrawn = newUsageMapImage();
        drawUsageMap(redrawn, start);
        redrawUsageMap(redrawn, start, after);
        QImage whole = newUsageMapImage();
        drawUsageMap(whole, after);
        EXPECT_EQ(redrawn, whole) << name;
    }
}

TEST(UsageMap, SummaryNamesTimesAndRows)
{
    CharacterUsage usage;
    usage.cells[1] = 1, usage.rows[1] = 1;
    usage.cells[2] = 12, usage.rows[2] = 3;
    usage.cells[3] = 2, usage.rows[3] = 1;
    EXPECT_EQ(usageSummary(usage, 0), QStringLiteral("Not used"));
    EXPECT_EQ(usageSummary(usage, 1), QStringLiteral("Used 1 time in 1 row"));
    EXPECT_EQ(usageSummary(usage, 2), QStringLiteral("Used 12 times in 3 rows"));
    EXPECT_EQ(usageSummary(usage, 3), QStringLiteral("Used 2 times in 1 row"));
}

// Which view cells the where-used marks touch, for a view with the code in a cell of each
// kind.
TEST(UsageMap, WhereUsedMarksExactlyTheCellsShowingThePanelCell)
{
    ViewBuffer cells{};
    LineFonts lineFonts{};
    lineFonts.fill(1);
    lineFonts[5] = 2;
    cells[size_t(viewCell(1, 0))] = 0x21;  // font 1
    cells[size_t(viewCell(2, 0))] = 0xA1;  // its inverse
    cells[size_t(viewCell(3, 5))] = 0x21;  // font 2
    cells[size_t(viewCell(35, 0))] = 0x21; // a column shown only at 40
    cells[size_t(viewCell(4, 9))] = 0x21;
    struct Case
    {
        int columns, cell;
        std::vector<QPoint> marked;
    };
    const Case cases[] = {
        {40, 0x21, {{1, 0}, {35, 0}, {4, 9}}},
        {32, 0x21, {{1, 0}, {4, 9}}},
        {40, 0xA1, {{2, 0}}},
        {40, 256 + 0x21, {{3, 5}}},
    };
    for (const Case &c : cases) {
        QImage view(ViewWidth, ViewHeight, QImage::Format_RGB32);
        view.fill(Qt::black);
        {
            QPainter painter(&view);
            paintWhereUsed(painter, cells, lineFonts, c.columns, c.cell);
        }
        for (int row = 0; row < ViewRows; ++row)
            for (int column = 0; column < ViewColumns; ++column) {
                const bool expected = std::find(c.marked.begin(), c.marked.end(),
                                                QPoint(column, row)) != c.marked.end();
                // The frame's corner, and the cell's middle left as it is.
                const QPoint corner(column * CellSize, row * CellSize);
                EXPECT_EQ(view.pixel(corner) == 0xFFFFFFFF, expected)
                    << c.columns << " columns, cell " << c.cell << " at " << column << "," << row;
                EXPECT_EQ(view.pixel(corner + QPoint(8, 8)), 0xFF000000u);
            }
    }
}
