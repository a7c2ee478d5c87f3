#include "CharMatrix.h"

namespace glyphor {

std::array<quint8, 8> ByteToBits(quint8 b)
{
    std::array<quint8, 8> bits{};
    for (int k = 0; k < 8; ++k)
        bits[size_t(k)] = (b >> (7 - k)) & 1;
    return bits;
}

std::array<quint8, 4> ByteToPixels(quint8 b)
{
    std::array<quint8, 4> pixels{};
    for (int k = 0; k < 4; ++k)
        pixels[size_t(k)] = (b >> (6 - 2 * k)) & 3;
    return pixels;
}

quint8 BitsToByte(const std::array<quint8, 8> &bits)
{
    unsigned sum = 0;
    for (int k = 0; k < 8; ++k)
        sum += unsigned(bits[size_t(k)]) << (7 - k);
    return quint8(sum % 256);
}

quint8 PixelsToByte(const std::array<quint8, 4> &pixels)
{
    unsigned sum = 0;
    for (int k = 0; k < 4; ++k)
        sum += unsigned(pixels[size_t(k)]) << (6 - 2 * k);
    return quint8(sum % 256);
}

TCharMatrix GetCharBits(const FontBuffer &ft, quint16 index)
{
    TCharMatrix m;
    const int o = CharDataOffset(index);
    for (int y = 0; y < 8; ++y) {
        const auto bits = ByteToBits(ft[size_t(o + y)]);
        for (int x = 0; x < 8; ++x)
            m.at(x, y) = bits[size_t(x)];
    }
    return m;
}

TCharMatrix GetCharPixels(const FontBuffer &ft, quint16 index, TCharMatrix into)
{
    const int o = CharDataOffset(index);
    for (int y = 0; y < 8; ++y) {
        const auto pixels = ByteToPixels(ft[size_t(o + y)]);
        for (int x = 0; x < 4; ++x)
            into.at(x, y) = pixels[size_t(x)];
    }
    return into;
}

void SetCharBits(FontBuffer &ft, TCharMatrix m, quint16 index)
{
    const int o = CharDataOffset(index);
    for (int y = 0; y < 8; ++y) {
        std::array<quint8, 8> bits{};
        for (int x = 0; x < 8; ++x)
            bits[size_t(x)] = m.at(x, y);
        ft[size_t(o + y)] = BitsToByte(bits);
    }
}

void SetCharPixels(FontBuffer &ft, TCharMatrix m, quint16 index)
{
    const int o = CharDataOffset(index);
    for (int y = 0; y < 8; ++y) {
        std::array<quint8, 4> pixels{};
        for (int x = 0; x < 4; ++x)
            pixels[size_t(x)] = m.at(x, y);
        ft[size_t(o + y)] = PixelsToByte(pixels);
    }
}

} // namespace glyphor
