#pragma once

#include "FontBuffer.h"

#include <QByteArray>

// Font buffers and their bytes as the tests build and compare them.
inline glyphor::FontBuffer filledFont(quint8 value)
{
    glyphor::FontBuffer ft;
    ft.fill(value);
    return ft;
}

// Neighbouring bytes differ, and so do the same bytes of the two fonts.
inline glyphor::FontBuffer patternFont()
{
    glyphor::FontBuffer ft;
    for (size_t i = 0; i < ft.size(); ++i)
        ft[i] = quint8(i * 7 + i / 256);
    return ft;
}

inline QByteArray fontBytes(const glyphor::FontBuffer &ft, int from, int count)
{
    return QByteArray(reinterpret_cast<const char *>(ft.data()) + from, count);
}

// Font 1 (0) or font 2 (1) as a font file holds it.
inline QByteArray fontHalf(const glyphor::FontBuffer &ft, int font)
{
    return fontBytes(ft, font * glyphor::FontBytes, glyphor::FontBytes);
}
