#include "UndoStep.h"

namespace glyphor {

void restoreParts(Document &doc, const Document &from, UndoParts parts)
{
    if (parts & UndoPart::FontNames) {
        doc.fontFile1 = from.fontFile1;
        doc.fontFile2 = from.fontFile2;
        doc.confinedFolder1 = from.confinedFolder1;
        doc.confinedFolder2 = from.confinedFolder2;
    }
    if (parts & UndoPart::Cells) {
        doc.viewCells = from.viewCells;
        doc.lineFonts = from.lineFonts;
    }
    if (parts & UndoPart::Screen) {
        doc.registers = from.registers;
        doc.fourColour = from.fourColour;
        doc.fortyColumns = from.fortyColumns;
        doc.widthText = from.widthText;
    }
}

} // namespace glyphor
