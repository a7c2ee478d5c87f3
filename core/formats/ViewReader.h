#pragma once

#include <QString>

namespace glyphor {

// The readers that Load View gives a file to.
enum class ViewReader
{
    ViewFile,      // ".atrview"
    RawScreenData, // ".dat"
    BinaryView,    // the older ".vf2" and ".vfn", and any name no other reader claims
    ScreenPicture, // a PNG, BMP, JPEG or GIF picture of a screen
};

// By the file's extension; the binary views' reader checks what it is given.
ViewReader viewReaderOf(const QString &fileName);
// The files that Load View takes and a font load does not: pictures and view files.
bool isLoadViewFile(const QString &fileName);

} // namespace glyphor
