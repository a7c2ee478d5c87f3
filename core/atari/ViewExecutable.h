#pragma once

#include "Document.h"

#include <QByteArray>

namespace glyphor {

// Where the view program puts things in the machine's memory.
struct ViewProgramLayout
{
    quint16 load = 0;   // the program's first byte: its parameters, then its code
    quint16 run = 0;    // the run address
    quint16 screen = 0; // the rows of the shown columns, one after the other
    quint16 fonts = 0;  // font 1; font 2 follows 1 KB later
};
ViewProgramLayout viewProgramLayout();

// The view as an Atari 8-bit executable (the .xex load format) that a 64 KB XL machine
// runs to show what the editor's view image shows until a key is pressed, then returns to
// DOS with the system's screen and interrupts as it found them: the shown columns
// of all 26 rows, both fonts, each row in its line font (font 2 for 2, font 1 for any
// other value), text mode as ANTIC mode 2 and four-colour mode as mode 4, the colours of
// the registers.
QByteArray viewExecutable(const Document &doc);

} // namespace glyphor
