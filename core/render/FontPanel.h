#pragma once

#include "FontBuffer.h"
#include "Palette.h"

#include <QImage>
#include <QStringView>

namespace glyphor {

// The font panel: 32 x 16 cells of 16 x 16 pixels, font 1 normal, font 1 inverse,
// font 2 normal, font 2 inverse, 4 cell rows each. It doubles as the cache of rendered
// characters that the view copies from. Its size is in FontBuffer.h.

QImage newPanelImage();
// Sets `count` pixels from `out` on to one colour.
void fillPixels(QRgb *out, qsizetype count, QRgb colour);
// Fills a rectangle of an RGB32 image with one colour, clipped to the image; coordinates
// may lie far outside it.
void fillRect(QImage &image, qint64 x, qint64 y, qint64 w, qint64 h, QRgb colour);
QPoint cellCorner(int index); // top-left pixel of a panel cell

// Repaints the whole panel; `fourColour` is four-colour mode.
void drawFontPanel(QImage &panel, const FontBuffer &fonts, const RegisterColours &colours,
                   bool fourColour);
// Repaints the normal and the inverse cell of the selected character's data. Returns the
// part of a cell, in cell pixels, that changed in either of them (empty when none did).
QRect drawCharacterCells(QImage &panel, const FontBuffer &fonts, quint16 selected,
                         const RegisterColours &colours, bool fourColour);

// Draw characters given as hexadecimal text (16 digits of row bytes, 2 digits of code
// each; codes from $80 are inverse). `textMode` draws one bit per pixel, otherwise two.
// Bad or missing digits stop the drawing with the conversion's message; the characters
// before the bad one stay drawn. Painting is clipped to the target.
bool drawHexCharacter(QImage &target, QStringView data, QStringView chr, int x, int y,
                      bool textMode, int pixelsize, const RegisterColours &colours, QString *error);
bool drawHexCharacters(QImage &target, QStringView data, QStringView chars, int x, int y,
                       int dataWidth, int dataHeight, bool textMode, int pixelsize,
                       const RegisterColours &colours, QString *error);

} // namespace glyphor
