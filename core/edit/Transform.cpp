/*
 * Carries out the whole-character commands by unpacking a glyph into a pixel matrix, filling a new
 * matrix from it and packing that back into the font; invert and clear work on the bytes directly.
 * Most moves treat the glyph as 8 x 8 single bits even in four-colour mode, and only the
 * horizontal ones need care to keep bit pairs whole.
 */
#include "Transform.h"

#include "CharMatrix.h"

namespace glyphor {

namespace {

// The two functions give the source of each target pixel, not its destination, so every target is
// filled exactly once. Reading from a separate matrix keeps pixels already written from being read
// again.
CharacterPixels remapBits(const CharacterPixels &old, int (*sx)(int, int), int (*sy)(int, int))
{
    CharacterPixels m;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            m.at(x, y) = old.at(sx(x, y), sy(x, y));
    return m;
}

// The shift is circular: column 7 takes what column 0 held.
CharacterPixels shiftBitsLeft(const CharacterPixels &old)
{
    return remapBits(
        old, [](int x, int) { return (x + 1) % 8; }, [](int, int y) { return y; });
}

// Adding 7 is a step back by one modulo 8 without a negative remainder: column 0 reads column 7.
CharacterPixels shiftBitsRight(const CharacterPixels &old)
{
    return remapBits(
        old, [](int x, int) { return (x + 7) % 8; }, [](int, int y) { return y; });
}

} // namespace

TransformOutcome transformCharacter(FontBuffer &fonts, quint16 index, Transform op, bool fourColour)
{
    const int o = characterOffset(index);
    // Two one-bit steps move a four-colour pixel by its full width, so its two bits stay together.
    const int steps = fourColour ? 2 : 1;
    switch (op) {
    case Transform::RotateLeft:
    case Transform::RotateRight: {
        if (fourColour)
            return TransformOutcome::Skipped;
        const CharacterPixels old = characterBits(fonts, index);
        // For a left turn the target (0, 0) reads (7, 0), so the top right corner comes to the top
        // left; for a right turn it reads (0, 7), the bottom left.
        setCharacterBits(fonts,
                    op == Transform::RotateLeft
                        ? remapBits(
                              old, [](int, int y) { return 7 - y; }, [](int x, int) { return x; })
                        : remapBits(
                              old, [](int, int y) { return y; }, [](int x, int) { return 7 - x; }),
                    index);
        break;
    }
    case Transform::MirrorHorizontal:
        if (fourColour) {
            // Mirrored as four two-bit pixels. Reversing the single bits would also swap the two
            // within each pixel, turning value 1 into 2.
            const CharacterPixels old = characterPixels(fonts, index);
            CharacterPixels m = old;
            for (int x = 0; x < 4; ++x)
                for (int y = 0; y < 8; ++y)
                    m.at(x, y) = old.at(3 - x, y);
            setCharacterPixels(fonts, m, index);
        } else {
            setCharacterBits(fonts,
                        remapBits(
                            characterBits(fonts, index), [](int x, int) { return 7 - x; },
                            [](int, int y) { return y; }),
                        index);
        }
        break;
    case Transform::MirrorVertical:
        // Rows move whole, so the bit matrix serves both modes.
        setCharacterBits(fonts,
                    remapBits(
                        characterBits(fonts, index), [](int x, int) { return x; },
                        [](int, int y) { return 7 - y; }),
                    index);
        break;
    case Transform::ShiftLeft:
    case Transform::ShiftRight: {
        CharacterPixels m = characterBits(fonts, index);
        for (int i = 0; i < steps; ++i)
            m = op == Transform::ShiftLeft ? shiftBitsLeft(m) : shiftBitsRight(m);
        setCharacterBits(fonts, m, index);
        break;
    }
    case Transform::ShiftUp:
        setCharacterBits(fonts,
                    remapBits(
                        characterBits(fonts, index), [](int x, int) { return x; },
                        [](int, int y) { return (y + 1) % 8; }),
                    index);
        break;
    case Transform::ShiftDown:
        setCharacterBits(fonts,
                    remapBits(
                        characterBits(fonts, index), [](int x, int) { return x; },
                        [](int, int y) { return (y + 7) % 8; }),
                    index);
        break;
    case Transform::Invert:
        if (fourColour)
            return TransformOutcome::Alert;
        for (int k = 0; k < 8; ++k)
            fonts[size_t(o + k)] = quint8(~fonts[size_t(o + k)]);
        break;
    case Transform::Clear:
        for (int k = 0; k < 8; ++k)
            fonts[size_t(o + k)] = 0;
        break;
    }
    return TransformOutcome::Applied;
}

} // namespace glyphor
