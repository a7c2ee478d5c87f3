#pragma once

#include "FontBuffer.h"
#include "Palette.h"
#include "View.h"

#include <QString>

namespace glyphor {

// The editor's state: both fonts, the view, its line fonts, the colour registers, the
// mode, the width, the file names and the working folder: a plain value that is copied and
// compared. Its file operations are free functions of the layers above the model
// (DocumentFiles.h and the editor's); each failing one changes nothing.
struct Document
{
    FontBuffer fonts{};
    ViewBuffer viewCells{};
    LineFonts lineFonts{};
    ColourRegisters registers{};
    bool fourColour = false;
    bool fortyColumns = false; // the width switch: 40 columns shown, else 32
    QString fontFile1, fontFile2;
    // The folder of the view file a font's name came from; empty for a name the user
    // chose. Save 1 and Save 2 never write through a link out of it.
    QString confinedFolder1, confinedFolder2;
    QString workingFolder;      // the folder the file dialogs open in, ending with a separator
    QString widthText; // the width text of the view file last read
    Palette palette{};

    bool operator==(const Document &) const = default;

    int viewWidth() const { return fortyColumns ? 40 : 32; }
    RegisterColours registerColours() const { return glyphor::registerColours(palette, registers); }

    void clearView();
    void setWorkingFolderOf(const QString &fileName);
};

} // namespace glyphor
