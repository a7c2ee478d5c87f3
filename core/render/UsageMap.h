#pragma once

#include "CharacterUsage.h"

#include <QImage>

class QPainter;

namespace glyphor {

// The usage map: a transparent layer the size of the font panel, painted over it, so the
// panel's own pixels, which the view copies, never change. Each cell says how often the
// view uses it: an unused cell is dimmed under a red wash, a used one carries its count,
// black on white or, for the most used, black on yellow inside a yellow frame. Opaque
// counts read on light and dark characters and in four-colour mode alike.

QImage newUsageMapImage();
// Every cell of the layer.
void drawUsageMap(QImage &layer, const CharacterUsage &usage);
// Only the cells whose mark differs between `before` and `after`, the layer showing
// `before`; cheap enough to run after every edit.
void redrawUsageMap(QImage &layer, const CharacterUsage &before, const CharacterUsage &after);

// Marks the view cells among the first `columns` that show panel cell `cell`, over the
// view's picture in its own pixels.
void paintWhereUsed(QPainter &painter, const ViewBuffer &viewCells, const LineFonts &lineFonts,
                    int columns, int cell);

} // namespace glyphor
