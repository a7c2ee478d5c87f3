#pragma once

#include <QFlags>

// What changed, for the window's one redraw entry. It redraws in a fixed order: caption,
// the font panel, the selected character's cells, the line fonts, the view, the colour
// registers, the view cells of the selected character, the pixel editor, the recolour
// swatches, and last the duplicate search.
enum class Redraw : unsigned
{
    Caption = 1 << 0,
    Panel = 1 << 1,          // every cell of the font panel
    CharacterCells = 1 << 2, // the selected character's normal and inverse cells
    LineFonts = 1 << 3,
    View = 1 << 4,
    Colors = 1 << 5, // the register boxes and swatches; gives register 0 the background's hue
    ViewCharacter = 1 << 6, // the view cells showing the selected character
    PixelEditor = 1 << 7,
    Recolor = 1 << 8,
    Duplicates = 1 << 9, // searches the marker's next duplicate again
};
Q_DECLARE_FLAGS(Redraws, Redraw)
Q_DECLARE_OPERATORS_FOR_FLAGS(Redraws)
