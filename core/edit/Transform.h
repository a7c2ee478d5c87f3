#pragma once

#include "FontBuffer.h"

namespace glyphor {

// The whole-character commands, on the data character of a character index.
enum class Transform
{
    RotateLeft,
    RotateRight,
    MirrorHorizontal,
    MirrorVertical,
    ShiftLeft,
    ShiftRight,
    ShiftUp,
    ShiftDown,
    Invert,
    Clear,
};

enum class TransformOutcome
{
    Applied, // the bytes were rewritten (possibly to the same values)
    Skipped, // a rotation in four-colour mode: nothing changed
    Alert,   // invert in four-colour mode: nothing changed, the caller sounds the alert
};

// `fourColour` is four-colour mode, where horizontal moves shift whole two-bit pixels.
TransformOutcome transformCharacter(FontBuffer &fonts, quint16 index, Transform op, bool fourColour);

} // namespace glyphor
