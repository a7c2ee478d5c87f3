#pragma once

#include "FontBuffer.h"

#include <QByteArray>

// Files built into the program, byte for byte.
enum class CarriedFile {
    DefaultView,  // written as "default.atrview"
    Palette,      // written as "kesu.act"
    BasicListing, // template of the font-installing BASIC listing
    AboutPicture, // 512 x 128 PNG
};

QByteArray ReadCarriedFile(CarriedFile file);

// Both fonts of the carried default view: the machine's standard character set twice.
TFontBuffer CarriedDefaultFonts();
