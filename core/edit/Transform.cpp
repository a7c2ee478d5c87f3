#include "Transform.h"

#include "CharMatrix.h"

namespace glyphor {

namespace {

TCharMatrix remapBits(const TCharMatrix &old, int (*sx)(int, int), int (*sy)(int, int))
{
    TCharMatrix m;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            m.at(x, y) = old.at(sx(x, y), sy(x, y));
    return m;
}

TCharMatrix shiftBitsLeft(const TCharMatrix &old)
{
    return remapBits(
        old, [](int x, int) { return (x + 1) % 8; }, [](int, int y) { return y; });
}

TCharMatrix shiftBitsRight(const TCharMatrix &old)
{
    return remapBits(
        old, [](int x, int) { return (x + 7) % 8; }, [](int, int y) { return y; });
}

} // namespace

TransformOutcome transformCharacter(FontBuffer &ft, quint16 index, Transform op, bool gfx)
{
    const int o = CharDataOffset(index);
    const int steps = gfx ? 2 : 1;
    switch (op) {
    case Transform::RotateLeft:
    case Transform::RotateRight: {
        if (gfx)
            return TransformOutcome::Skipped;
        const TCharMatrix old = GetCharBits(ft, index);
        SetCharBits(ft,
                    op == Transform::RotateLeft
                        ? remapBits(
                              old, [](int, int y) { return 7 - y; }, [](int x, int) { return x; })
                        : remapBits(
                              old, [](int, int y) { return y; }, [](int x, int) { return 7 - x; }),
                    index);
        break;
    }
    case Transform::MirrorHorizontal:
        if (gfx) {
            const TCharMatrix old = GetCharPixels(ft, index);
            TCharMatrix m = old;
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 8; ++y)
                    m.at(x, y) = old.at(3 - x, y);
            SetCharPixels(ft, m, index);
        } else {
            SetCharBits(ft,
                        remapBits(
                            GetCharBits(ft, index), [](int x, int) { return 7 - x; },
                            [](int, int y) { return y; }),
                        index);
        }
        break;
    case Transform::MirrorVertical:
        SetCharBits(ft,
                    remapBits(
                        GetCharBits(ft, index), [](int x, int) { return x; },
                        [](int, int y) { return 7 - y; }),
                    index);
        break;
    case Transform::ShiftLeft:
    case Transform::ShiftRight: {
        TCharMatrix m = GetCharBits(ft, index);
        for (int i = 0; i < steps; ++i)
            m = op == Transform::ShiftLeft ? shiftBitsLeft(m) : shiftBitsRight(m);
        SetCharBits(ft, m, index);
        break;
    }
    case Transform::ShiftUp:
        SetCharBits(ft,
                    remapBits(
                        GetCharBits(ft, index), [](int x, int) { return x; },
                        [](int, int y) { return (y + 1) % 8; }),
                    index);
        break;
    case Transform::ShiftDown:
        SetCharBits(ft,
                    remapBits(
                        GetCharBits(ft, index), [](int x, int) { return x; },
                        [](int, int y) { return (y + 7) % 8; }),
                    index);
        break;
    case Transform::Invert:
        if (gfx)
            return TransformOutcome::Alert;
        for (int k = 0; k < 8; ++k)
            ft[size_t(o + k)] = quint8(~ft[size_t(o + k)]);
        break;
    case Transform::Clear:
        for (int k = 0; k < 8; ++k)
            ft[size_t(o + k)] = 0;
        break;
    }
    return TransformOutcome::Applied;
}

} // namespace glyphor
