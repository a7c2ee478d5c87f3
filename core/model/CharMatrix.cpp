#include "CharMatrix.h"

namespace glyphor {

std::array<quint8, 8> byteToBits(quint8 b)
{
    std::array<quint8, 8> bits{};
    for (int k = 0; k < 8; ++k)
        bits[size_t(k)] = textPixel(b, k);
    return bits;
}

std::array<quint8, 4> byteToPixels(quint8 b)
{
    std::array<quint8, 4> pixels{};
    for (int k = 0; k < 4; ++k)
        pixels[size_t(k)] = fourColourPixel(b, k);
    return pixels;
}

quint8 bitsToByte(const std::array<quint8, 8> &bits)
{
    unsigned sum = 0;
    for (int k = 0; k < 8; ++k)
        sum += textPixelBits(bits[size_t(k)], k);
    return quint8(sum % 256);
}

quint8 pixelsToByte(const std::array<quint8, 4> &pixels)
{
    unsigned sum = 0;
    for (int k = 0; k < 4; ++k)
        sum += fourColourPixelBits(pixels[size_t(k)], k);
    return quint8(sum % 256);
}

CharacterPixels characterBits(const FontBuffer &fonts, quint16 index)
{
    CharacterPixels m;
    const int o = characterOffset(index);
    for (int y = 0; y < 8; ++y) {
        const auto bits = byteToBits(fonts[size_t(o + y)]);
        for (int x = 0; x < 8; ++x)
            m.at(x, y) = bits[size_t(x)];
    }
    return m;
}

CharacterPixels characterPixels(const FontBuffer &fonts, quint16 index, CharacterPixels into)
{
    const int o = characterOffset(index);
    for (int y = 0; y < 8; ++y) {
        const auto pixels = byteToPixels(fonts[size_t(o + y)]);
        for (int x = 0; x < 4; ++x)
            into.at(x, y) = pixels[size_t(x)];
    }
    return into;
}

void setCharacterBits(FontBuffer &fonts, CharacterPixels m, quint16 index)
{
    const int o = characterOffset(index);
    for (int y = 0; y < 8; ++y) {
        std::array<quint8, 8> bits{};
        for (int x = 0; x < 8; ++x)
            bits[size_t(x)] = m.at(x, y);
        fonts[size_t(o + y)] = bitsToByte(bits);
    }
}

void setCharacterPixels(FontBuffer &fonts, CharacterPixels m, quint16 index)
{
    const int o = characterOffset(index);
    for (int y = 0; y < 8; ++y) {
        std::array<quint8, 4> pixels{};
        for (int x = 0; x < 4; ++x)
            pixels[size_t(x)] = m.at(x, y);
        fonts[size_t(o + y)] = pixelsToByte(pixels);
    }
}

} // namespace glyphor
