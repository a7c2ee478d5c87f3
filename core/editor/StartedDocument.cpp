#include "StartedDocument.h"

#include "CarriedFiles.h"
#include "PaletteFile.h"

namespace glyphor {

Document startedDocument()
{
    Document d;
    d.palette = paletteFromBytes(readCarriedFile(CarriedFile::Palette));
    d.fonts = carriedDefaultFonts();
    writeStartingView(d.viewCells, d.lineFonts);
    setDefaultRegisters(d.registers);
    applyLuminanceRule(d.registers);
    d.fontFile1 = d.fontFile2 = QStringLiteral("Default.fnt");
    return d;
}

} // namespace glyphor
