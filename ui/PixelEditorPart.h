#pragma once

#include "PointerState.h"
#include "Transform.h"

#include <QtGlobal>

class ColourLabels;
class ImageView;
class QComboBox;
class WindowServices;
struct MainControls;

namespace glyphor {
class EditorDocument;
}

// The pixel editor: the selected character eight times enlarged, drawn into with the
// mouse, the two colour swatches that choose the four-colour drawing colour, and the
// whole-character commands. It owns the drawing register, the swatches' registers and the
// stroke under way; it needs the document, the window's services and the register labels.
class PixelEditorPart
{
public:
    PixelEditorPart(glyphor::EditorDocument &editor, WindowServices &window, const MainControls &c,
                    ColourLabels &labels);

    quint8 activeColour() const { return activeRegister; }
    void setActiveColour(quint8 reg) { activeRegister = reg; }
    // The register held by swatch 1 or 2.
    int swatchRegister(int swatch) const { return swatch == 1 ? swatch1Register : swatch2Register; }

    void redrawPixelEditor();
    // The cell the last press painted, with its dot in register 0's colour in text mode
    // until the next whole redraw.
    void redrawPaintedCell();
    void drawEmptyGrid();
    // The swatches of the two held colours and of the active one.
    void redrawSwatches();
    void setVisible(bool visible);

    void onPixelEditorPressed(Qt::MouseButton button, const PointerState &pointer, int x, int y);
    void onPixelEditorMoved(const PointerState &pointer, int x, int y);
    void onPixelEditorReleased();
    // The swatches swap their colour with the active one.
    void onSwatch1Pressed();
    void onSwatch2Pressed();
    void chooseColour(int colourNum);
    void transform(glyphor::Transform op);

private:
    void swapWithSwatch(int &held);

    glyphor::EditorDocument &editor;
    ColourLabels &labels;
    WindowServices &window;
    ImageView *pixelEditorImage, *swatch1, *swatch2, *activeSwatch;
    QComboBox *writeModeBox;
    quint8 activeRegister = 0;
    int swatch1Register = 3, swatch2Register = 4; // the registers the swatches hold
    qint32 paintedColumn = 0, paintedRow = 0;
    bool painting = false;
    Qt::MouseButton heldButton = Qt::LeftButton;
};
