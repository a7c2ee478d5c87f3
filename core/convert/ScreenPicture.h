#pragma once

#include "Document.h"
#include "FontBuffer.h"
#include "Palette.h"
#include "Result.h"
#include "View.h"

#include <QImage>
#include <QString>

#include <array>
#include <optional>

namespace glyphor {

struct ScreenPictureOptions
{
    // Nothing: four-colour mode when every horizontal pixel pair is one colour and the
    // picture has more than two colours, else text mode.
    std::optional<bool> fourColour;
    // Nothing: chosen from the picture's colours, the most frequent as the background.
    std::optional<ColorRegisters> registers;
};

// A picture of a screen cut into characters: the document it becomes (its fonts, cells,
// line fonts, registers, mode and width) and how many characters each font shows.
struct ScreenPicture
{
    Document document;
    std::array<int, 2> characters{};
};

// 256 x 208 or 320 x 208 pixels (32 or 40 columns), or the view's picture at twice that
// size. Equal cells become one character, and an inverse cell uses its character's
// inverse code; unused characters keep the standard character set. `pictureName` only
// names the picture in messages.
Result<ScreenPicture> convertScreenPicture(const QImage &picture, const TMyPalette &palette,
                                           const ScreenPictureOptions &options,
                                           const QString &pictureName);

// Load View of a PNG or BMP picture: reads it, converts it with `doc`'s palette and, only
// when all went well, gives `doc` its fonts, cells, line fonts, registers, mode and width.
// The fonts are named after the picture ("screen.png": "screen1.fnt", "screen2.fnt"),
// and the working folder becomes the picture's.
Result<ScreenPicture> loadScreenPicture(Document &doc, const QString &fileName,
                                        const ScreenPictureOptions &options = {});

} // namespace glyphor
