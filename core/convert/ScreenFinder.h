#pragma once

#include "Palette.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

namespace glyphor {

// A palette the picture's colours may come from, named for messages.
struct NamedPalette
{
    QString name;
    Palette colours;
};

// A picture colour at most this far from a palette colour is taken for it: the root of the
// summed squares of the differences of brightness and of half the two colour differences
// (Y, Cb / 2 and Cr / 2 of JPEG's colour space), since compression keeps brightness better.
constexpr int PaletteTolerance = 24;

struct ScreenSearch
{
    std::optional<int> columns;   // 32 or 40; nothing: from the picture
    std::optional<QPoint> offset; // the playfield's top left, in the picture's pixels
    std::optional<bool> fourColour;
    // Given: the picture's colours are matched to these registers' colours only.
    std::optional<ColourRegisters> registers;
    QList<NamedPalette> palettes; // tried in order; the first one is the editor's
};

// The playfield of a picture at the machine's resolution (one pixel a character pixel in
// text mode, half a four-colour pixel), its colours those of the first palette for the
// values of the palette that fitted best. Colours that fit none are kept as they are.
struct FoundScreen
{
    QImage machine;
    int scale = 1;
    int columns = 0;
    QPoint offset;   // where the playfield starts, in the picture's pixels
    QString palette; // the name of the palette that fitted
};

// Finds the playfield in a picture of the playfield alone, the emulator's screenshot or
// its whole frame, at a scale of 1 to 4; refused with the reason when there is none.
struct FoundOrRefused
{
    FoundScreen screen;
    QString problem;
    // For a front end without options: the tool's option that would help with the
    // problem and what it does; empty when none would.
    QString toolOption;
};
FoundOrRefused findScreen(const QImage &picture, const ScreenSearch &search);

} // namespace glyphor
