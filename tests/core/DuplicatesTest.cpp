#include "Duplicates.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glyphor;

namespace {

// Font 1 and 2 with every character distinct, then the listed font-1 characters made
// equal to character `like`.
FontBuffer fontWithCopies(int like, std::initializer_list<int> copies, int font = 0)
{
    FontBuffer ft{};
    for (int c = 0; c < 256; ++c)
        for (int k = 0; k < 8; ++k)
            ft[size_t(c * 8 + k)] = quint8(k == 0 ? c : k);
    for (int c : copies)
        std::copy_n(ft.begin() + font * 1024 + like * 8, 8, ft.begin() + font * 1024 + c * 8);
    return ft;
}

// Where the marker stands after each timer tick: a tick that finds nothing new keeps it.
std::vector<int> walk(const FontBuffer &ft, int selected, int steps)
{
    std::vector<int> marks;
    int d = selected;
    for (int i = 0; i < steps; ++i) {
        const int r = FindDuplicateChar(ft, quint16(selected), quint16(d));
        if (r != selected)
            d = r;
        marks.push_back(d);
    }
    return marks;
}

} // namespace

TEST(CompareChars, ComparesDataCharactersOfOneFont)
{
    const FontBuffer ft = fontWithCopies(3, {5});
    EXPECT_TRUE(CompareChars(ft, 3, 5, 0));
    EXPECT_TRUE(CompareChars(ft, 131, 133, 0)); // inverse cells compare their data
    EXPECT_FALSE(CompareChars(ft, 3, 6, 0));
    EXPECT_FALSE(CompareChars(ft, 3, 5, 1));
}

TEST(FindDuplicateChar, WalksTheDuplicatesCyclicallyWithinTheGroup)
{
    const FontBuffer ft = fontWithCopies(3, {5, 9, 127});
    EXPECT_EQ(walk(ft, 3, 4), (std::vector<int>{5, 9, 127, 5}));
    EXPECT_EQ(walk(ft, 131, 4), (std::vector<int>{133, 137, 255, 133}));
    EXPECT_EQ(walk(ft, 127, 3), (std::vector<int>{3, 5, 9}));
}

TEST(FindDuplicateChar, SingleNoneAndOtherFont)
{
    EXPECT_EQ(walk(fontWithCopies(3, {40}), 3, 3), (std::vector<int>{40, 40, 40}));
    EXPECT_EQ(walk(fontWithCopies(3, {}), 3, 1), (std::vector<int>{3}));
    // A copy of font 1's character in font 2 never counts for a font-1 selection.
    FontBuffer ft = fontWithCopies(3, {});
    std::copy_n(ft.begin() + 3 * 8, 8, ft.begin() + 1024 + 20 * 8);
    EXPECT_EQ(walk(ft, 3, 1), (std::vector<int>{3}));
    // ... and a font-2 selection finds its own copies.
    EXPECT_EQ(walk(fontWithCopies(7, {8}, 1), 263, 2), (std::vector<int>{264, 264}));
}

TEST(FindDuplicateChar, MarkerOutsideTheGroupRestartsFromTheSelection)
{
    const FontBuffer ft = fontWithCopies(3, {5});
    EXPECT_EQ(FindDuplicateChar(ft, 3, 400), 5);
}
