#pragma once

#include "PointerState.h"
#include "View.h"
#include "ViewRender.h"

#include <QColor>

class ImageView;
class QCheckBox;
class QLabel;
class WindowServices;
struct MainControls;
struct Overlays;

namespace glyphor {
class DocumentRenderer;
class EditorDocument;
}

// The screen view: 40 x 26 cells drawn from the document through the renderer, composed with
// the mouse, the strip of line fonts beside it and the width switch. It owns the view's
// picture, the strip's and the hover frame's moves; it needs the document, the renderer,
// the frames' owner and the window's services.
class ScreenViewPart
{
public:
    ScreenViewPart(glyphor::EditorDocument &editor, const glyphor::DocumentRenderer &renderer,
                   WindowServices &window, const MainControls &c, Overlays &frames);

    ImageView *imageView() const { return viewImage; }
    void update();
    // Whether a point of the view's picture lies on a cell (points just left of or above
    // it count as the first column or row).
    static bool onCells(int x, int y) { return x < glyphor::ViewWidth && y < glyphor::ViewHeight; }

    // The strip after a start from fonts: light digits on black.
    void darkenStrip();
    void drawView();
    void redrawCells(const QRect &cells);
    void drawViewCellsOfCharacter(const QRect &cellArea = glyphor::WholeCell);
    void redrawLineFontStrip();
    void onLineFontStripPressed(int y);
    // The width switch shows the document's width.
    void showWidth();
    void onFortyColumnsClicked();
    void onClearViewClicked();

    void onViewPressed(Qt::MouseButton button, const PointerState &pointer, int x, int y);
    // A move outside Mega Copy mode: a held left button places the character in each
    // cell it enters, and the hover frame follows.
    void onViewMoved(int x, int y);
    // The label names the cell under the pointer.
    void showCellUnder(int x, int y);
    void onViewReleased();

private:
    glyphor::EditorDocument &editor;
    const glyphor::DocumentRenderer &renderer;
    WindowServices &window;
    Overlays &frames;
    ImageView *viewImage, *lineFontStrip;
    QCheckBox *fortyColumnsBox;
    QLabel *viewCharacterLabel;
    QColor stripInk = Qt::black, stripPaper = Qt::white;
    qint32 placedColumn = 0, placedRow = 0;
    bool placing = false;
};
