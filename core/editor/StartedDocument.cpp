#include "StartedDocument.h"

#include "CarriedFiles.h"
#include "PaletteFile.h"

namespace glyphor {

Document startedDocument()
{
    Document d;
    d.palette = paletteFromBytes(readCarriedFile(CarriedFile::Palette));
    d.ft = carriedDefaultFonts();
    DefaultView(d.vw, d.chsline);
    default_pal(d.cpal);
    applyLuminanceRule(d.cpal);
    d.fname1 = d.fname2 = QStringLiteral("Default.fnt");
    return d;
}

} // namespace glyphor
