#pragma once

// Pictures of screens as the view renders them, and the screens they are made from.
#include "CarriedFiles.h"
#include "Document.h"
#include "FontPanel.h"
#include "Palette.h"
#include "PaletteFile.h"
#include "View.h"
#include "ViewRender.h"

#include <QImage>

#include <random>

// A document with the standard fonts, empty cells in font 1 and colours of five hues.
struct TestScreen : glyphor::Document
{
    TestScreen()
    {
        fonts = glyphor::carriedDefaultFonts();
        lineFonts.fill(1);
        registers = {0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46};
    }
    int columns() const { return viewWidth(); }
};

inline glyphor::Palette carriedTestPalette()
{
    return glyphor::paletteFromBytes(glyphor::readCarriedFile(glyphor::CarriedFile::Palette));
}

// The view's picture (scale 2, as `render --what view` writes it) or the screen at the
// machine's resolution (scale 1).
template <typename Screen> QImage screenPicture(const Screen &s, int scale)
{
    QImage panel = glyphor::newPanelImage();
    glyphor::drawFontPanel(panel, s.fonts, glyphor::registerColors(carriedTestPalette(), s.registers), s.fourColour);
    QImage view = glyphor::newViewImage();
    glyphor::drawView(view, panel, s.viewCells, s.lineFonts);
    const int columns = s.fortyColumns ? 40 : 32;
    const QImage shown = view.copy(0, 0, columns * 16, glyphor::ViewHeight);
    if (scale == 2)
        return shown;
    QImage small(columns * 8, glyphor::ViewRows * 8, QImage::Format_RGB32);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            small.setPixel(x, y, shown.pixel(2 * x, 2 * y));
    return small;
}

// Characters of random pixels, mostly background: a quarter of the text bits set, half
// of the four-colour pixels 0 and the rest 1, 2 or 3.
inline void randomCharacters(glyphor::FontBuffer &fonts, bool fourColour, unsigned seed)
{
    std::mt19937 gen(seed);
    for (quint8 &b : fonts) {
        if (!fourColour) {
            b = quint8(gen() & gen());
            continue;
        }
        b = 0;
        for (int p = 0; p < 4; ++p)
            b = quint8(b << 2 | std::max(int(gen() % 6) - 2, 0));
    }
}

// Even rows show font 1's characters 0 to `kinds` - 1, odd rows font 2's, a fifth of the
// cells inverse: more characters than one font holds, but each font's rows share theirs.
inline void twoThemes(TestScreen &s, int kinds, unsigned seed)
{
    std::mt19937 gen(seed);
    for (int r = 0; r < glyphor::ViewRows; ++r) {
        s.lineFonts[size_t(r)] = quint8(1 + r % 2);
        for (int c = 0; c < glyphor::ViewColumns; ++c)
            s.viewCells[size_t(glyphor::viewCell(c, r))] =
                quint8(gen() % kinds | (gen() % 5 == 0 ? 0x80 : 0));
    }
}
