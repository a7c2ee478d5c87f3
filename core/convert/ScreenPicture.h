#pragma once

#include "Document.h"
#include "FontBuffer.h"
#include "Palette.h"
#include "Result.h"
#include "ScreenFinder.h"
#include "View.h"

#include <QImage>
#include <QList>
#include <QPoint>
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
    std::optional<ColourRegisters> registers;
    // Nothing: the most frequent colour; else the colour value whose colour is the
    // background. Not with `registers`, which give it.
    std::optional<quint8> background;
    // Nothing: found in the picture.
    std::optional<int> columns;
    std::optional<QPoint> offset; // the screen's top left, in the picture's pixels
    // Tried after the editor's palette and the emulator's PAL and NTSC palettes.
    std::optional<NamedPalette> paletteFile;
    // When the screen needs more characters than its rows can split over the two fonts:
    // merge the most similar ones until they fit, instead of refusing.
    bool reduce = false;
    // For the editor, which has no options: a refusal names the tool's option that would
    // help.
    bool namesToolOptions = false;
};

// A picture of a screen cut into characters: the document it becomes (its fonts, cells,
// line fonts, registers, mode and width) and how many characters each font shows.
struct ScreenPicture
{
    Document document;
    std::array<int, 2> characters{};
    // Where it was found: the picture's scale, the screen's top left in the picture's
    // pixels, and the name of the palette whose colours the picture showed.
    int scale = 1;
    QPoint offset;
    QString palette;
    // With `reduce`: how many characters were merged into others, the cells that show
    // other pixels for it (column, row; in reading order) and how many pixels changed, at
    // the screen's own resolution.
    int mergedCharacters = 0;
    QList<QPoint> changedCells;
    int changedPixels = 0;
};

// The screen found in the picture (see findScreen), its colours matched against the
// editor's palette `palette`, the emulator's and the options' palette file. Equal cells become one character, and an inverse cell uses its character's
// inverse code; unused characters keep the standard character set. `pictureName` only
// names the picture in messages.
Result<ScreenPicture> convertScreenPicture(const QImage &picture, const Palette &palette,
                                           const ScreenPictureOptions &options,
                                           const QString &pictureName);

// Where the screen was found: "shot.png: a screen of 40 columns at (16, 32), scale 2, in
// the emulator's PAL palette".
QString foundScreenText(const ScreenPicture &screen, const QString &pictureName);

// What merging changed: "shot.png: 5 characters merged into similar ones, 7 pixels changed
// in 5 cells: (3, 0), (17, 0), ..."; empty when nothing was merged.
QString mergedCharactersText(const ScreenPicture &screen, const QString &pictureName);

// Load View of a PNG, BMP, JPEG or GIF picture: reads it, converts it with `doc`'s palette and, only
// when all went well, gives `doc` its fonts, cells, line fonts, registers, mode and width.
// The fonts are named after the picture ("screen.png": "screen1.fnt", "screen2.fnt"),
// and the working folder becomes the picture's.
Result<ScreenPicture> loadScreenPicture(Document &doc, const QString &fileName,
                                        const ScreenPictureOptions &options = {});

} // namespace glyphor
