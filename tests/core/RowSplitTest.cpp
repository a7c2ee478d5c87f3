#include "RowSplit.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace glyphor;

using glyphor::splitRows;

namespace {

using Rows = std::array<std::vector<int>, ViewRows>;

// `per` characters of a pool starting at `first`, a different window of it on each row.
std::vector<int> window(int first, int pool, int per, int shift)
{
    std::vector<int> row;
    for (int k = 0; k < per; ++k)
        row.push_back(first + (shift + k) % pool);
    std::sort(row.begin(), row.end());
    return row;
}

} // namespace

TEST(RowSplit, SplitsRowsSoThatEachFontKeepsItsOwnCharacters)
{
    const struct
    {
        const char *name;
        Rows rows;
        int count;
        std::array<int, 2> characters;
    } cases[] = {
        {"alternating themes, which no band of rows separates",
         [] {
             Rows r;
             for (int i = 0; i < ViewRows; ++i)
                 r[size_t(i)] = window(i % 2 ? 100 : 0, 100, 40, 7 * i);
             return r;
         }(),
         200,
         {100, 100}},
        {"a top and a bottom half sharing a border of 20",
         [] {
             Rows r;
             for (int i = 0; i < ViewRows; ++i) {
                 r[size_t(i)] = window(i < 13 ? 20 : 120, 100, 30, 11 * i);
                 for (int k = 0; k < 10; ++k)
                     r[size_t(i)].insert(r[size_t(i)].begin() + k, 2 * k + i % 2);
             }
             return r;
         }(),
         220,
         {120, 120}},
        {"all in one font",
         [] {
             Rows r;
             for (int i = 0; i < ViewRows; ++i)
                 r[size_t(i)] = window(0, 128, 40, 5 * i);
             return r;
         }(),
         128,
         {128, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const glyphor::RowSplit split = splitRows(c.rows, c.count);
        EXPECT_TRUE(split.fits());
        EXPECT_EQ(split.characters, c.characters);
        // Each font holds every character of its rows.
        for (int font = 0; font < 2; ++font) {
            std::vector<int> held;
            for (int r = 0; r < ViewRows; ++r)
                if (split.secondFont[size_t(r)] == (font == 1))
                    held.insert(held.end(), c.rows[size_t(r)].begin(), c.rows[size_t(r)].end());
            std::sort(held.begin(), held.end());
            held.erase(std::unique(held.begin(), held.end()), held.end());
            EXPECT_EQ(int(held.size()), split.characters[size_t(font)]);
        }
        EXPECT_FALSE(split.secondFont[0]);
    }
}

TEST(RowSplit, ReportsTheBestItFoundWhenNothingFits)
{
    Rows rows;
    for (int i = 0; i < ViewRows; ++i)
        rows[size_t(i)] = window(0, 200, 40, 37 * i);
    const glyphor::RowSplit split = splitRows(rows, 200);
    EXPECT_FALSE(split.fits());
    EXPECT_GT(split.characters[0] + split.characters[1], 200);
}
