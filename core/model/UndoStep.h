#pragma once

#include "Document.h"

#include <QFlags>

namespace glyphor {

// What an undo step gives back besides the fonts the ring keeps.
enum class UndoPart : unsigned
{
    FontNames = 1 << 0,
    Cells = 1 << 1,  // the view's cells and their line fonts
    Screen = 1 << 2, // the registers, the mode and the width
};
Q_DECLARE_FLAGS(UndoParts, UndoPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(UndoParts)

// A step that changed more than the fonts: the document right before and right after it,
// of which undo and redo give back `parts`.
struct UndoStep
{
    UndoParts parts;
    Document before;
    Document after;
};

// `parts` of `from` into `doc`; the fonts, the palette and the working folder stay.
void restoreParts(Document &doc, const Document &from, UndoParts parts);

} // namespace glyphor
