#pragma once

#include "FontBuffer.h"

#include <QByteArray>

// Font buffers and their bytes as the tests build and compare them.
inline glyphor::FontBuffer filledFont(quint8 value)
{
    glyphor::FontBuffer fonts;
    fonts.fill(value);
    return fonts;
}

// Neighbouring bytes differ, and so do the same bytes of the two fonts.
inline glyphor::FontBuffer patternFont()
{
    glyphor::FontBuffer fonts;
    for (size_t i = 0; i < fonts.size(); ++i)
        fonts[i] = quint8(i * 7 + i / 256);
    return fonts;
}

inline QByteArray fontBytes(const glyphor::FontBuffer &fonts, int from, int count)
{
    return QByteArray(reinterpret_cast<const char *>(fonts.data()) + from, count);
}

// One font as a font file holds it.
inline QByteArray fontHalf(const glyphor::FontBuffer &fonts, glyphor::FontSlot font)
{
    return fontBytes(fonts, glyphor::fontFirstByte(font), glyphor::FontBytes);
}
