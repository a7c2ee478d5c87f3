#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QStaticText>

#include <array>

// The register names drawn on colour boxes and swatches ("BAK", "PF0", ...), laid out once
// for the window's font: a colour change draws eleven of them, and laying text out costs
// several times more than drawing it. Finished labels on a plain background are kept, as
// most of them show the colour they showed last.
class ImageView;

class ColorLabels
{
public:
    // A swatch filled with `color`, labelled with register `reg`'s name.
    void fillSwatch(ImageView *swatch, int reg, QRgb color, const QFont &windowFont);
    // The label of register `reg` at (x, y) of `image`, in black or white against `color`.
    void draw(QImage &image, int x, int y, int reg, QRgb color, const QFont &windowFont);

private:
    void layOut(const QFont &windowFont);

    QFont baseFont, labelFont;
    std::array<QStaticText, 6> texts;
    std::array<QRect, 6> reach; // all a label may paint, from its top-left corner
    QHash<quint64, QImage> patches;
};
