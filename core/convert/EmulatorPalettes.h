#pragma once

#include "Palette.h"

namespace glyphor {

// The colours the atari800 emulator shows, and writes into its screenshots, for each
// colour value of a PAL and of an NTSC machine.
const Palette &emulatorPalPalette();
const Palette &emulatorNtscPalette();

} // namespace glyphor
