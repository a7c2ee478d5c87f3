#pragma once

#include "FontBuffer.h"

namespace glyphor {

// Whether data characters c1 mod 128 and c2 mod 128 of font fontNr (0 or 1) are equal.
bool charactersEqual(const FontBuffer &fonts, int c1, int c2, int fontNr);

// The next duplicate of the selected character after `duplicate`, within the selected
// character's group of 128 cells (font and half), or `selected` when there is none.
// A `duplicate` outside that group restarts the scan from the selected character.
qint16 nextDuplicate(const FontBuffer &fonts, quint16 selected, quint16 duplicate);

} // namespace glyphor
