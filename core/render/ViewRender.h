#pragma once

#include "View.h"

#include <QImage>
#include <QRect>

namespace glyphor {

QImage newViewImage();

// Copy 16 x 16 cells out of the font panel; the view never decodes font bytes.
void drawView(QImage &view, const QImage &panel, const ViewBuffer &viewCells, const LineFonts &lineFonts);
// Only the cells in `cells` (in columns and rows).
void drawViewCells(QImage &view, const QImage &panel, const ViewBuffer &viewCells,
                     const LineFonts &lineFonts, const QRect &cells);
constexpr QRect WholeCell(0, 0, 16, 16);

// Only the cells showing the selected character's code or its inverse. `area` (in cell
// pixels) may name just the part that changed in the panel since the view was last drawn
// from it.
void drawViewCellsOfCharacter(QImage &view, const QImage &panel, const ViewBuffer &viewCells,
                    const LineFonts &lineFonts, quint16 selected, const QRect &area = WholeCell);

} // namespace glyphor
