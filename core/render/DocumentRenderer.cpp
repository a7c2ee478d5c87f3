#include "DocumentRenderer.h"

#include "FontPanel.h"

namespace glyphor {

void DocumentRenderer::drawCharacters(const Document &doc)
{
    drawFontPanel(panel, doc.fonts, doc.registerColours(), doc.fourColour);
}

QRect DocumentRenderer::drawSelectedCharacter(const Document &doc, quint16 selected)
{
    return drawCharacterCells(panel, doc.fonts, selected, doc.registerColours(), doc.fourColour);
}

void DocumentRenderer::drawView(QImage &view, const Document &doc) const
{
    glyphor::drawView(view, panel, doc.viewCells, doc.lineFonts);
}

void DocumentRenderer::drawViewCells(QImage &view, const Document &doc, const QRect &cells) const
{
    glyphor::drawViewCells(view, panel, doc.viewCells, doc.lineFonts, cells);
}

void DocumentRenderer::drawViewCellsOfCharacter(QImage &view, const Document &doc, quint16 selected,
                                                const QRect &area) const
{
    glyphor::drawViewCellsOfCharacter(view, panel, doc.viewCells, doc.lineFonts, selected, area);
}

} // namespace glyphor
