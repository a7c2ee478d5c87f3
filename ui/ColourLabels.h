#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QStaticText>

#include <array>
#include <vector>

// The register names drawn on colour boxes and swatches ("BAK", "PF0", ...), laid out and
// drawn once for the window's font, in white on black: that picture is how much ink each
// pixel takes, and a label on any colour is that ink blended in as the raster engine
// blends a solid pen. A colour change draws up to eleven of them, and a painter with its text
// costs several times more than the blend.
class ImageView;

class ColourLabels
{
public:
    // How much of each channel a label's pixel takes of the ink.
    struct InkedPixel
    {
        int x, y; // from the label's top-left corner
        quint8 red, green, blue;
    };

    // A swatch filled with `colour`, labelled with register `reg`'s name.
    void fillSwatch(ImageView *swatch, int reg, QRgb colour, const QFont &windowFont);
    // The label of register `reg` at (x, y) of `image`, in black or white against `colour`.
    void draw(QImage &image, int x, int y, int reg, QRgb colour, const QFont &windowFont);

private:
    void layOut(const QFont &windowFont);

    struct SwatchShown
    {
        int reg;
        QRgb colour;
        QFont windowFont;
        bool operator==(const SwatchShown &) const = default;
    };

    QFont baseFont, labelFont;
    std::array<QStaticText, 6> texts;
    std::array<std::vector<InkedPixel>, 6> ink;
    std::array<QRect, 6> inkReach; // around `ink`
    QHash<const ImageView *, SwatchShown> swatchesShown;
};
