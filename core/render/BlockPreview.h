#pragma once

#include "ClipboardBlock.h"
#include "Palette.h"

#include <QImage>
#include <QString>

namespace glyphor {

// Hand-made blocks can claim any size; the paste preview shows at most this many cells a
// side.
constexpr int PreviewCellLimit = 64;

// The paste preview: the block's first cells, 16 pixels each, on black. Fails at a bad or
// missing digit with the conversion's message; the cells before it stay drawn.
bool drawBlockPreview(QImage &picture, const ClipboardBlock &block, const RegisterColours &colours,
                      bool textMode, QString *error);

} // namespace glyphor
