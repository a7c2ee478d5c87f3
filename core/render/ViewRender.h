#pragma once

#include "View.h"

#include <QImage>
#include <QRect>

namespace glyphor {

// A view picture is either at the shown size (ViewWidth x ViewHeight, each of the
// machine's pixels 2 x 2, as the tool writes it) or at the machine's resolution
// (MachineViewWidth x MachineViewHeight, as the window keeps it); the drawing functions
// take either and tell them apart by the width.
QImage newViewImage();
QImage newMachineViewImage();

// Copy the cells out of the font panel, whole or every second pixel of every second line;
// the view never decodes font bytes.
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
