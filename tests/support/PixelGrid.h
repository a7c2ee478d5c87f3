#pragma once

#include "FontPanel.h"

#include <QImage>
#include <QString>

// Distinct colours so a painted pixel tells which register it came from.
inline glyphor::RegisterColours testColours()
{
    return {0xFF100000, 0xFF110000, 0xFF120000, 0xFF130000, 0xFF140000, 0xFF150000};
}

inline int registerOf(QRgb c)
{
    const glyphor::RegisterColours colours = testColours();
    for (int r = 0; r < 6; ++r)
        if (colours[size_t(r)] == c)
            return r;
    return -1;
}

// One character's pixels as register digits, a row of text per character row, read at
// the given pixel size (2 for a panel cell; four-colour pixels are twice as wide).
inline QString charRegisters(const QImage &img, int x, int y, bool fourColour, int pixelsize = 2)
{
    QString out;
    const int columns = fourColour ? 4 : 8;
    const int width = fourColour ? 2 * pixelsize : pixelsize;
    for (int row = 0; row < 8; ++row) {
        if (row)
            out += QLatin1Char('/');
        for (int col = 0; col < columns; ++col) {
            const int r = registerOf(img.pixel(x + col * width, y + row * pixelsize));
            // Every image pixel of the character pixel must agree.
            for (int dy = 0; dy < pixelsize; ++dy)
                for (int dx = 0; dx < width; ++dx)
                    if (registerOf(img.pixel(x + col * width + dx, y + row * pixelsize + dy)) != r)
                        return QStringLiteral("uneven pixel");
            out += r < 0 ? QLatin1Char('?') : QChar(u'0' + r);
        }
    }
    return out;
}

inline QString cellRegisters(const QImage &panel, int index, bool fourColour)
{
    const QPoint p = glyphor::cellCorner(index);
    return charRegisters(panel, p.x(), p.y(), fourColour);
}

inline QString uniform(QChar reg, bool fourColour)
{
    const QString row(fourColour ? 4 : 8, reg);
    return QStringList(8, row).join(QLatin1Char('/'));
}
