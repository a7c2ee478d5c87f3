/*
 * Runs each character transform on one character inside a buffer of two fonts and compares the
 * eight resulting bytes with known values. Cases go through one helper that also checks the
 * reported outcome and that the rest of the buffer kept its bytes. Later tests rely on repetition
 * instead of fixed results, and on operations that have to leave four-colour characters alone.
 */
#include "Transform.h"

#include <gtest/gtest.h>

using namespace glyphor;

namespace {

using Rows = std::array<quint8, 8>;

// Returns the eight bytes found at the character's own offset after the transform. Callers that
// expect a refusal pass the outcome they want, since the default demands Applied.
Rows apply(Rows rows, Transform op, bool fourColour, int index = 3,
           TransformOutcome expected = TransformOutcome::Applied)
{
    FontBuffer fonts{};
    // A filler other than zero matters: stray zeros written beside the character would go
    // unnoticed in a cleared buffer.
    fonts.fill(0x77);
    const int o = characterOffset(quint16(index));
    std::copy(rows.begin(), rows.end(), fonts.begin() + o);
    const FontBuffer before = fonts;
    EXPECT_EQ(transformCharacter(fonts, quint16(index), op, fourColour), expected);
    for (int i = 0; i < 2048; ++i) {
        if (i < o || i >= o + 8) {
            EXPECT_EQ(fonts[size_t(i)], before[size_t(i)]) << "byte " << i << " outside changed";
        }
    }
    Rows out;
    std::copy_n(fonts.begin() + o, 8, out.begin());
    return out;
}

const Rows topRow{0xFF, 0, 0, 0, 0, 0, 0, 0};
const Rows sample{0x81, 0x6C, 0x1B, 0x00, 0xFF, 0x3C, 0x12, 0xE4};

} // namespace

TEST(Transform, FormulaTable)
{
    struct Case
    {
        Transform op;
        bool fourColour;
        Rows in, out;
    };
    // Two-colour rows move by one bit, four-colour rows by one two-bit pixel, and what leaves one
    // side enters at the other. So 0x81 shifted left gives 0x03, while 0x6C (01 10 11 00) gives 10
    // 11 00 01, or 0xB1. Rows left out of an initializer are zero.
    const Case cases[] = {
        {Transform::RotateLeft, false, topRow,
         Rows{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
        {Transform::RotateRight, false, topRow, Rows{1, 1, 1, 1, 1, 1, 1, 1}},
        {Transform::ShiftLeft, false, Rows{0x81}, Rows{0x03}},
        {Transform::ShiftRight, false, Rows{0x81}, Rows{0xC0}},
        {Transform::ShiftLeft, true, Rows{0x6C}, Rows{0xB1}},
        {Transform::ShiftRight, true, Rows{0x6C}, Rows{0x1B}},
        {Transform::MirrorHorizontal, false, Rows{0x1B}, Rows{0xD8}},
        {Transform::MirrorHorizontal, true, Rows{0x1B}, Rows{0xE4}},
        {Transform::MirrorVertical, false, sample,
         Rows{0xE4, 0x12, 0x3C, 0xFF, 0x00, 0x1B, 0x6C, 0x81}},
        {Transform::MirrorVertical, true, sample,
         Rows{0xE4, 0x12, 0x3C, 0xFF, 0x00, 0x1B, 0x6C, 0x81}},
        {Transform::ShiftUp, false, sample, Rows{0x6C, 0x1B, 0x00, 0xFF, 0x3C, 0x12, 0xE4, 0x81}},
        {Transform::ShiftDown, true, sample, Rows{0xE4, 0x81, 0x6C, 0x1B, 0x00, 0xFF, 0x3C, 0x12}},
        {Transform::Invert, false, Rows{0x00, 0xFF, 0x0F},
         Rows{0xFF, 0x00, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {Transform::Clear, true, sample, Rows{}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(apply(c.in, c.op, c.fourColour), c.out) << int(c.op) << " gfx " << c.fourColour;
}

TEST(Transform, RepeatsGiveBackTheStartingCharacter)
{
    struct Case
    {
        Transform op;
        bool fourColour;
        int times;
    };
    // A full cycle takes eight one-bit shifts but four two-bit shifts, because a row is eight bits
    // wide either way.
    const Case cases[] = {
        {Transform::RotateLeft, false, 4},       {Transform::RotateRight, false, 4},
        {Transform::ShiftLeft, false, 8},        {Transform::ShiftRight, false, 8},
        {Transform::ShiftLeft, true, 4},         {Transform::ShiftUp, true, 8},
        {Transform::MirrorHorizontal, false, 2}, {Transform::MirrorHorizontal, true, 2},
        {Transform::MirrorVertical, true, 2},    {Transform::Invert, false, 2}};
    for (const Case &c : cases) {
        Rows rows = sample;
        for (int i = 0; i < c.times; ++i)
            rows = apply(rows, c.op, c.fourColour);
        EXPECT_EQ(rows, sample) << int(c.op) << " gfx " << c.fourColour;
    }
}

TEST(Transform, InverseCellChangesItsDataCharacter)
{
    // Indexes reach 511 while 2048 bytes hold 256 characters of eight bytes, so the offset cannot
    // simply be index times eight.
    EXPECT_EQ(apply(Rows{0x00}, Transform::Invert, false, 130)[0], 0xFF);
    EXPECT_EQ(apply(Rows{0x81}, Transform::ShiftLeft, false, 511)[0], 0x03);
}

TEST(Transform, RotationsAndInvertDoNothingInFourColourMode)
{
    EXPECT_EQ(apply(sample, Transform::RotateLeft, true, 3, TransformOutcome::Skipped), sample);
    EXPECT_EQ(apply(sample, Transform::RotateRight, true, 3, TransformOutcome::Skipped), sample);
    // Invert reports Alert where the rotations report Skipped, though the bytes stay unchanged in
    // both cases.
    EXPECT_EQ(apply(sample, Transform::Invert, true, 3, TransformOutcome::Alert), sample);
}
