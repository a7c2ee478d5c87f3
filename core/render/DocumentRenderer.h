#pragma once

#include "Document.h"
#include "ViewRender.h"

#include <QImage>
#include <QRect>

namespace glyphor {

// The editor's pictures of the document: every character is rendered once into the font panel's picture, and views copy their cells from there, so
// whatever shows the panel and whatever shows a view agree pixel for pixel. It writes only
// the panel picture it is given; the view pictures are the caller's.
class DocumentRenderer
{
public:
    explicit DocumentRenderer(QImage &panel) : panel(panel) {}

    const QImage &characters() const { return panel; }

    void drawCharacters(const Document &doc);
    // The normal and the inverse cell of the selected character; the part of a cell, in
    // cell pixels, that changed in either (empty when none did).
    QRect drawSelectedCharacter(const Document &doc, quint16 selected);

    void drawView(QImage &view, const Document &doc) const;
    // Only the cells in `cells` (in columns and rows).
    void drawViewCells(QImage &view, const Document &doc, const QRect &cells) const;
    // Only the cells showing the selected character's code or its inverse; `area` (in cell
    // pixels) may name just the part that changed since the view was last drawn.
    void drawViewCellsOfCharacter(QImage &view, const Document &doc, quint16 selected,
                                  const QRect &area = WholeCell) const;

private:
    QImage &panel;
};

} // namespace glyphor
