#pragma once

#include "ImageView.h"
#include "Palette.h"

#include <QDialog>

class QLabel;

// The colour picker: the palette as 16 hue rows of 8 even luminances, the colour under the
// pointer beside the one it was opened with. Created once and reused; the caller sets the
// opening colour, runs it modally and reads selectedColorIndex, however it was closed.
class TAtariColorSelectorForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAtariColorSelectorForm(QWidget *parent = nullptr);

    void SetPalette(const glyphor::TMyPalette &pal);
    glyphor::TMyPalette GetMyPalette() const { return palette; }
    QRgb GetColor(quint8 paletteIndex) const { return palette[paletteIndex]; }
    void SetSelectedColorIndex(quint8 paletteIndex);

    void DrawPalette();
    void DrawActualColor();

    void FormShow();
    void ImagePaletteMouseMove(Qt::KeyboardModifiers shift, int X, int Y);
    void ImagePaletteMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void FormClose();

    // Every way of closing (a pick, the close box, Esc) ends here.
    void done(int r) override;

private:
    glyphor::TMyPalette palette{};

public:
    quint8 selectedColorIndex = 0;
    quint8 actualColorIndex = 0;
    QRgb actualColor = 0;

    ImageView *ImagePalette;
    ImageView *ImageSelected;
    QLabel *LabelOldColor;
    QLabel *LabelActualColor;

protected:
    void showEvent(QShowEvent *event) override;
};
