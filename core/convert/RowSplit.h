#pragma once

#include "View.h"

#include <array>
#include <vector>

namespace glyphor {

// Which rows of a screen show font 2, and how many characters each font then needs.
struct RowSplit
{
    std::array<bool, ViewRows> secondFont{};
    std::array<int, 2> characters{};

    bool fits() const { return characters[0] <= CharsPerFont && characters[1] <= CharsPerFont; }
};

// rows[r]: the different characters row r shows, numbered 0 to count - 1 (at most 256),
// each once. Everything stays in font 1 when all characters fit there; otherwise the best
// split that fits: the fewest characters in all, then the fewest rows in font 2, then font
// 1 higher up. When none fits, the best split the search met, which does not.
RowSplit splitRows(const std::array<std::vector<int>, ViewRows> &rows, int count);

} // namespace glyphor
