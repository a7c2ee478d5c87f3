#pragma once

#include "ImageView.h"
#include "Palette.h"

#include <QDialog>

class QLabel;

// The colour picker: the palette as 16 hue rows of 8 even luminances, the colour under the
// pointer beside the one it was opened with. Created once and reused; the caller sets the
// opening colour, runs it modally and reads selectedColour, however it was closed.
class ColourPicker : public QDialog
{
    Q_OBJECT
public:
    explicit ColourPicker(QWidget *parent = nullptr);

    void showPalette(const glyphor::Palette &pal);
    glyphor::Palette shownPalette() const { return palette; }
    QRgb colour(quint8 paletteIndex) const { return palette[paletteIndex]; }
    void setSelectedColour(quint8 paletteIndex);

    void drawPalette();
    void drawHoveredColour();

    void onShown();
    void onPaletteMoved(Qt::KeyboardModifiers keys, int X, int Y);
    void onPalettePressed(Qt::MouseButton button, Qt::KeyboardModifiers keys, int X, int Y);
    void onClosed();

    // Every way of closing (a pick, the close box, Esc) ends here.
    void done(int r) override;

private:
    glyphor::Palette palette{};

public:
    quint8 selectedColour = 0;
    quint8 hoveredColour = 0;
    QRgb hoveredRgb = 0;

    ImageView *paletteImage;
    ImageView *chosenImage;
    QLabel *openedLabel;
    QLabel *hoveredLabel;

protected:
    void showEvent(QShowEvent *event) override;
};
