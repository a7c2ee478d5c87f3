#pragma once

#include "ShiftState.h"
#include "Transform.h"

#include <QtGlobal>

class ColorLabels;
class ImageView;
class QComboBox;
class QWidget;
struct MainControls;

namespace glyphor {
class EditorDocument;
}

// The pixel editor: the selected character eight times enlarged, drawn into with the
// mouse, the two colour swatches that choose the four-colour drawing colour, and the
// whole-character commands.
class PixelEditorPart
{
public:
    PixelEditorPart(glyphor::EditorDocument &editor, const MainControls &c, ColorLabels &labels,
                    const QWidget &window);

    quint8 activeColor() const { return ac; }
    void setActiveColor(quint8 reg) { ac = reg; }
    // The register held by swatch 1 or 2.
    int swatchColor(int swatch) const { return swatch == 1 ? Ic1Color : Ic2Color; }

    void redrawchar();
    // The cell the last press painted, with its dot in register 0's colour in text mode
    // until the next whole redraw.
    void redrawPaintedCell();
    void grid();
    // The swatches of the two held colours and of the active one.
    void redrawSwatches();
    void setVisible(bool visible);

    void i_chMouseDown(Qt::MouseButton button, const TShiftState &shift, int x, int y);
    void i_chMouseMove(const TShiftState &shift, int x, int y);
    void i_chMouseUp();
    // The swatches swap their colour with the active one.
    void Ic1MouseDown();
    void Ic2MouseDown();
    void SetColor(int colorNum);
    void transform(glyphor::Transform op);

private:
    void swapWithSwatch(int &held);

    glyphor::EditorDocument &editor;
    ColorLabels &labels;
    const QWidget &window;
    ImageView *i_ch, *Ic1, *Ic2, *i_actcol;
    QComboBox *ComboBoxWriteMode;
    quint8 ac = 0;
    int Ic1Color = 3, Ic2Color = 4; // the registers the swatches hold
    qint32 clx = 0, cly = 0;
    bool clck = false;
    Qt::MouseButton ButtonHeld = Qt::LeftButton;
};
