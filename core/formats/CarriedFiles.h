#pragma once

#include "FontBuffer.h"

#include <QByteArray>

namespace glyphor {

// Files built into the program, byte for byte.
enum class CarriedFile
{
    DefaultView,          // written as "default.atrview"
    Palette,              // written as "kesu.act"
    BasicListingTemplate, // of the font-installing BASIC listing, from BasicListing.s
    AboutPicture,         // 512 x 128 PNG
};

QByteArray readCarriedFile(CarriedFile file);

// Both fonts of the carried default view: the machine's standard character set twice.
FontBuffer carriedDefaultFonts();

} // namespace glyphor
