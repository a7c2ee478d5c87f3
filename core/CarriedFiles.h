#pragma once

#include <QByteArray>

// Files built into the program, byte for byte.
enum class CarriedFile {
    DefaultView,  // written as "default.atrview"
    Palette,      // written as "kesu.act"
    BasicListing, // template of the font-installing BASIC listing
    AboutPicture, // 512 x 128 PNG
};

QByteArray ReadCarriedFile(CarriedFile file);
