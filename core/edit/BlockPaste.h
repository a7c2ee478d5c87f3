#pragma once

#include "ClipboardBlock.h"
#include "FontBuffer.h"
#include "View.h"

#include <QPoint>
#include <QString>

#include <vector>

namespace glyphor {

// Every paste checks all the digit pairs it needs before it writes anything, so a block
// with a bad or missing pair changes nothing and reports the first bad pair in paste order
// ("'$XY' is not a valid integer value"). A claimed size the texts cannot hold fails that
// check after at most one pass over the text, however large the claim.

// Outside mega copy mode only blocks with width + height at most 2 paste, as one character.
bool pastesAsOneCharacter(const ClipboardBlock &block);

// Writes the first 8 glyph bytes of "data" over the selected character's bytes; "chars"
// is not used, so an inverse source does not make the target inverse.
Status pasteCharacter(FontBuffer &fonts, quint16 selectedCharacterIndex, const ClipboardBlock &block);

// Writes the block's glyphs into the font bytes under the panel cells from `target`
// (column, row) on. Cells that would fall outside the 32 x 16 panel are skipped, whatever
// the block claims. Inverse rows address the bytes of their normal characters, so a cell
// in row 4 writes font 1's character of row 0. The selected index moves to the last cell
// written and stays as it was when nothing is written. Gives the panel cells written, in
// paste order, for the redraws.
Result<std::vector<quint16>> pasteBlockToFont(FontBuffer &fonts, const ClipboardBlock &block,
                                              QPoint target, quint16 &selectedCharacterIndex);

// Writes the block's codes into the view cells from `target` (column, row) on; cells
// outside the 40 x 26 view are skipped. Glyphs, line fonts and undo are not touched.
Status pasteBlockToView(ViewBuffer &viewCells, const ClipboardBlock &block, QPoint target);

} // namespace glyphor
