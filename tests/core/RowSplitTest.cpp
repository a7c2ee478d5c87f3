#include "RowSplit.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <tuple>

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

namespace {

// Rows that show `sets[kind[r]]`: few distinct sets, so that every split of them can be
// tried.
struct FewSets
{
    std::vector<std::vector<int>> sets;
    std::array<int, ViewRows> kind{};

    // Numbered 0 to count() - 1, as the split takes them.
    Rows rows() const
    {
        std::set<int> all;
        for (const auto &s : sets)
            all.insert(s.begin(), s.end());
        Rows r;
        for (int i = 0; i < ViewRows; ++i)
            for (int c : sets[size_t(kind[size_t(i)])])
                r[size_t(i)].push_back(int(std::distance(all.begin(), all.find(c))));
        return r;
    }
    int count() const
    {
        std::set<int> all;
        for (const auto &s : sets)
            all.insert(s.begin(), s.end());
        return int(all.size());
    }
};

// Every split that keeps rows of one set together, best first: the fewest characters in
// all, then the fewest rows in font 2, then font 1 higher up; nothing when none fits.
std::optional<glyphor::RowSplit> bestByTryingAll(const FewSets &f)
{
    std::optional<glyphor::RowSplit> best;
    std::tuple<int, int, std::array<bool, ViewRows>> bestKey;
    for (unsigned mask = 0; mask < 1u << f.sets.size(); ++mask) {
        glyphor::RowSplit s;
        std::array<std::set<int>, 2> held;
        int second = 0;
        for (int r = 0; r < ViewRows; ++r) {
            const bool two = mask >> f.kind[size_t(r)] & 1;
            s.secondFont[size_t(r)] = two;
            second += two;
            held[two].insert(f.sets[size_t(f.kind[size_t(r)])].begin(),
                             f.sets[size_t(f.kind[size_t(r)])].end());
        }
        s.characters = {int(held[0].size()), int(held[1].size())};
        if (!s.fits())
            continue;
        const auto key = std::tuple(s.characters[0] + s.characters[1], second, s.secondFont);
        if (!best || key < bestKey) {
            best = s;
            bestKey = key;
        }
    }
    return best;
}

// `per` characters from `pool` characters starting at `first`, from `shift` on.
std::vector<int> slice(int first, int pool, int per, int shift)
{
    return window(first, pool, per, shift);
}

} // namespace

TEST(RowSplit, FindsTheBestSplitWheneverOneFits)
{
    std::vector<std::pair<std::string, FewSets>> cases;
    // Font 2's rows at 2 and 17 to 25, font 1's at the others; each pool drawn in four
    // windows of 40.
    const auto bands = [](int pool1, int pool2, int shared) {
        FewSets f;
        for (int w : {0, 40, 80, pool1 - 40})
            f.sets.push_back(slice(0, pool1, 40, w));
        for (int w : {0, 40, 80, pool2 - 40})
            f.sets.push_back(slice(pool1 - shared, pool2, 40, w));
        for (int r = 0; r < ViewRows; ++r)
            f.kind[size_t(r)] = (r == 2 || r >= 17) ? 4 + r % 4 : r % 4;
        return f;
    };
    cases.emplace_back("128 + 123", bands(128, 123, 0));
    cases.emplace_back("128 + 128", bands(128, 128, 0));
    cases.emplace_back("129 + 120", bands(129, 120, 0));
    cases.emplace_back("124 + 124 sharing 6", bands(124, 124, 6));
    // Random sets of 40 from pools near the fonts' limit; among them 114, 175 and 191,
    // where the passes alone miss the best split.
    std::mt19937 gen(1);
    for (int n = 0; n < 192; ++n) {
        FewSets f;
        const int pool = 200 + int(gen() % 57);
        const int kinds = 5 + int(gen() % 5);
        for (int k = 0; k < kinds; ++k) {
            std::vector<int> all(static_cast<size_t>(pool));
            std::iota(all.begin(), all.end(), 0);
            std::shuffle(all.begin(), all.end(), gen);
            // Sets of one half of the pool mostly, so that some pictures do split.
            std::vector<int> set;
            const unsigned mix = 2 + unsigned(n % 7);
            for (int c : all)
                if (int(set.size()) < 40 && (c < pool / 2) == (k % 2 == 0 || gen() % mix == 0))
                    set.push_back(c);
            std::sort(set.begin(), set.end());
            f.sets.push_back(set);
        }
        for (int r = 0; r < ViewRows; ++r)
            f.kind[size_t(r)] = int(gen() % f.sets.size());
        if (n % 8 == 0 || n == 114 || n == 175 || n == 191)
            cases.emplace_back("random " + std::to_string(n), f);
    }
    int fitting = 0;
    for (const auto &[name, f] : cases) {
        SCOPED_TRACE(name);
        const std::optional<glyphor::RowSplit> want = bestByTryingAll(f);
        const glyphor::RowSplit got = splitRows(f.rows(), f.count());
        if (f.count() <= CharsPerFont)
            continue;
        EXPECT_EQ(got.fits(), want.has_value());
        if (!want)
            continue;
        ++fitting;
        EXPECT_EQ(got.characters, want->characters);
        EXPECT_EQ(got.secondFont, want->secondFont);
    }
    // The boundary pictures that fit, and a good share of the random ones.
    EXPECT_GE(fitting, 10);
}

TEST(RowSplit, TheRowWithTheOneCharacterTooManyMovesWithTheOtherFont)
{
    // Rows 0 to 12 show 128 characters and row 0 one more; rows 13 to 25 show 60 others.
    // Row 0 alone in font 2 still leaves 188 in font 1, so the best split that fits puts
    // rows 1 to 12, the 128, in font 2 and row 0 with the 60 in font 1: 40 + 60.
    FewSets f;
    f.sets.push_back(slice(0, 128, 39, 0));
    f.sets.back().push_back(128);
    for (int w = 0; w < 128; w += 16)
        f.sets.push_back(slice(0, 128, 40, w));
    for (int w : {0, 20})
        f.sets.push_back(slice(129, 60, 40, w));
    for (int r = 1; r < ViewRows; ++r)
        f.kind[size_t(r)] = r < 13 ? 1 + (r - 1) % 8 : 9 + r % 2;
    ASSERT_EQ(f.count(), 189);

    const glyphor::RowSplit split = splitRows(f.rows(), f.count());
    const std::array<int, 2> characters{100, 128};
    EXPECT_EQ(split.characters, characters);
    std::array<bool, ViewRows> second{};
    std::fill(second.begin() + 1, second.begin() + 13, true);
    EXPECT_EQ(split.secondFont, second);
    const std::optional<glyphor::RowSplit> tried = bestByTryingAll(f);
    ASSERT_TRUE(tried.has_value());
    EXPECT_EQ(tried->characters, characters);
    EXPECT_EQ(tried->secondFont, second);
}
