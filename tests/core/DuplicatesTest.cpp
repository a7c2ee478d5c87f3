#include "Duplicates.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glyphor;

namespace {

// Font 1 and 2 with every character distinct, then the listed font-1 characters made
// equal to character `like`.
FontBuffer fontWithCopies(int like, std::initializer_list<int> copies, int font = 0)
{
    FontBuffer fonts{};
    for (int c = 0; c < 256; ++c)
        for (int k = 0; k < 8; ++k)
            fonts[size_t(c * 8 + k)] = quint8(k == 0 ? c : k);
    for (int c : copies)
        std::copy_n(fonts.begin() + font * 1024 + like * 8, 8, fonts.begin() + font * 1024 + c * 8);
    return fonts;
}

// Where the marker stands after each timer tick: a tick that finds nothing new keeps it.
std::vector<int> walk(const FontBuffer &fonts, int selected, int steps)
{
    std::vector<int> marks;
    int d = selected;
    for (int i = 0; i < steps; ++i) {
        const int r = nextDuplicate(fonts, quint16(selected), quint16(d));
        if (r != selected)
            d = r;
        marks.push_back(d);
    }
    return marks;
}

} // namespace

TEST(charactersEqual, ComparesDataCharactersOfOneFont)
{
    const FontBuffer fonts = fontWithCopies(3, {5});
    EXPECT_TRUE(charactersEqual(fonts, 3, 5, 0));
    EXPECT_TRUE(charactersEqual(fonts, 131, 133, 0)); // inverse cells compare their data
    EXPECT_FALSE(charactersEqual(fonts, 3, 6, 0));
    EXPECT_FALSE(charactersEqual(fonts, 3, 5, 1));
}

TEST(nextDuplicate, WalksTheDuplicatesCyclicallyWithinTheGroup)
{
    const FontBuffer fonts = fontWithCopies(3, {5, 9, 127});
    EXPECT_EQ(walk(fonts, 3, 4), (std::vector<int>{5, 9, 127, 5}));
    EXPECT_EQ(walk(fonts, 131, 4), (std::vector<int>{133, 137, 255, 133}));
    EXPECT_EQ(walk(fonts, 127, 3), (std::vector<int>{3, 5, 9}));
}

TEST(nextDuplicate, SingleNoneAndOtherFont)
{
    EXPECT_EQ(walk(fontWithCopies(3, {40}), 3, 3), (std::vector<int>{40, 40, 40}));
    EXPECT_EQ(walk(fontWithCopies(3, {}), 3, 1), (std::vector<int>{3}));
    // A copy of font 1's character in font 2 never counts for a font-1 selection.
    FontBuffer fonts = fontWithCopies(3, {});
    std::copy_n(fonts.begin() + 3 * 8, 8, fonts.begin() + 1024 + 20 * 8);
    EXPECT_EQ(walk(fonts, 3, 1), (std::vector<int>{3}));
    // ... and a font-2 selection finds its own copies.
    EXPECT_EQ(walk(fontWithCopies(7, {8}, 1), 263, 2), (std::vector<int>{264, 264}));
}

TEST(nextDuplicate, MarkerOutsideTheGroupRestartsFromTheSelection)
{
    const FontBuffer fonts = fontWithCopies(3, {5});
    EXPECT_EQ(nextDuplicate(fonts, 3, 400), 5);
}
