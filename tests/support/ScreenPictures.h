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
#include <QList>
#include <QPoint>

#include <random>
#include <vector>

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
// machine's resolution (scale 1), in the editor's palette or another.
template <typename Screen>
QImage screenPicture(const Screen &s, int scale,
                     const glyphor::Palette &palette = carriedTestPalette())
{
    QImage panel = glyphor::newPanelImage();
    glyphor::drawFontPanel(panel, s.fonts, glyphor::registerColours(palette, s.registers),
                           s.fourColour);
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

// A picture of 40 columns at the machine's resolution from each cell's 64 bits, in reading
// order: the top row in the lowest byte, bit 7 of a byte the leftmost pixel; four-colour
// pixels are two bits and two picture pixels wide. `colours` per pixel value.
inline QImage cellsPicture(const std::vector<quint64> &cells, bool fourColour,
                           const std::vector<QRgb> &colours)
{
    QImage image(glyphor::ViewColumns * 8, glyphor::ViewRows * 8, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const quint64 cell = cells[size_t(y / 8 * glyphor::ViewColumns + x / 8)];
            const int at = y % 8 * 8 + (fourColour ? 6 - (x % 8 & ~1) : 7 - x % 8);
            image.setPixel(x, y, colours[size_t(cell >> at & (fourColour ? 3 : 1))]);
        }
    return image;
}

// 256 characters of random pixels, 128 over rows 0 to 12 and 128 over rows 13 to 25, and
// five cells that show near twins of them: a pixel away at (3, 0), (17, 0) (an inverse
// cell) and (30, 5), two pixels away at (25, 14) and (8, 20). 261 characters in all;
// merging each twin into its character is the least change that fits the two fonts.
struct NearTwins
{
    std::vector<quint64> cells;
    std::vector<quint64> merged; // the cells with the twins merged
    QList<QPoint> twins;
    int changedPixels = 7;
};

inline NearTwins nearTwins()
{
    std::mt19937_64 gen(41);
    std::vector<quint64> characters(2 * glyphor::CharsPerFont);
    for (quint64 &c : characters)
        c = gen();
    NearTwins t;
    const int half = 13 * glyphor::ViewColumns;
    for (int i = 0; i < glyphor::ViewColumns * glyphor::ViewRows; ++i)
        t.cells.push_back(characters[size_t((i < half ? 0 : glyphor::CharsPerFont) +
                                            i % glyphor::CharsPerFont)]);
    t.merged = t.cells;
    const struct
    {
        int column, row;
        quint64 flipped;
        bool inverse;
    } twins[] = {{3, 0, 1ull << 5, false},
                 {17, 0, 1ull << 40, true},
                 {30, 5, 1ull << 63, false},
                 {25, 14, 3ull << 20, false},
                 {8, 20, 1ull << 9 | 1ull << 50, false}};
    for (const auto &twin : twins) {
        const size_t i = size_t(twin.row * glyphor::ViewColumns + twin.column);
        if (twin.inverse)
            t.merged[i] = ~t.merged[i];
        t.cells[i] = t.merged[i] ^ twin.flipped;
        t.twins << QPoint(twin.column, twin.row);
    }
    return t;
}
