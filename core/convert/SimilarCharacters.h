#pragma once

#include <QtGlobal>

#include <vector>

namespace glyphor {

// The cells of a screen after the fewest merges of similar characters that let its rows
// split over the two fonts: the pair with the fewest differing pixels first, the rarer
// character of a pair taking the other's pixels. In text mode a character and its inverse
// are one and move together, an inverse cell becoming the inverse of what its character
// became. `patterns`: each cell's 64 bits (eight rows of a byte, the top row lowest), in
// reading order, `columns` to a row.
std::vector<quint64> mergeSimilarCharacters(const std::vector<quint64> &patterns,
                                            bool fourColour, int columns);

// How many pixels of the screen, at its own resolution, differ between two patterns of a
// cell; a four-colour pixel is two wide.
int differingPixels(quint64 a, quint64 b, bool fourColour);

} // namespace glyphor
