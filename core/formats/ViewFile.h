#pragma once

#include "FontBuffer.h"
#include "Palette.h"
#include "Result.h"
#include "View.h"

#include <QByteArray>
#include <QString>

#include <bitset>

namespace glyphor {

struct Document;

// The cells and line fonts a loaded view file sets; every other cell and line keeps its
// contents. Readers fill it completely before anything is applied.
struct ViewPatch
{
    ViewBuffer cells{}; // column-major like viewCells; only the cells in cellSet count
    std::bitset<ViewColumns * ViewRows> cellSet;
    LineFonts lines{};
    std::bitset<ViewRows> lineSet;

    void setCell(int column, int row, quint8 code);
    void setLine(int row, quint8 font);
    void applyTo(ViewBuffer &viewCells, LineFonts &lineFonts) const;
};

// What Save View writes of the document (its cells, line fonts, colours, mode, fonts with
// their names, and width) as one line of compact JSON, keys in the fixed order,
// upper-case hex.
QByteArray viewFileBytes(const Document &state);
// Writes viewFileBytes atomically; on failure the error names the file and the reason.
Status writeViewFile(const QString &filename, const Document &state);

enum class ViewFileStatus
{
    Loaded,       // a complete result, ready to apply
    OldVersion,   // version below 1911: ignored without a message
    Broken,       // error is "Viewfile broken" or "Viewfile broken: <description>"
    InvalidValue, // error is the conversion message of a bad hex pair
    Unreadable,   // error names the file and the system's reason
};

struct ViewFileResult
{
    ViewFileStatus status = ViewFileStatus::Unreadable;
    QString error;
    int version = 0;
    int rowWidth = 0; // cells per row in "chars": 32 before version 2007, else 40
    ViewPatch patch;  // all 26 lines and columns 0..rowWidth-1 of every row
    ColourRegisters registers{};
    bool fourColour = false;       // "coloredGfx" is 1
    FontBuffer fonts{};        // the embedded fonts, taken only if the caller decides so
    QString fontFile1, fontFile2; // confined to the view file's folder
    // A name that leads to the view file itself: saving that font would destroy the view,
    // so the font keeps the name it had.
    bool font1NamesTheView = false, font2NamesTheView = false;
    QString widthText;     // "0", "1", or anything else: leave the width switch alone
};

constexpr qint64 ViewFileSizeLimit = 16 * 1024 * 1024;
// The longest font name a view file may hold, in UTF-8 bytes, more than any file system
// takes for a whole path; a longer one makes the file broken.
constexpr qsizetype FontNameByteLimit = 4096;

// Reads the first line of a view file and tells the font names that lead back to it;
// nothing is returned half-done.
ViewFileResult readViewFile(const QString &filename);
// The same for bytes already read; `filename` only places the font names.
ViewFileResult parseViewFile(const QByteArray &bytes, const QString &filename);

// The width switch after loading a file with this "widthText" text.
bool viewWidthAfterLoad(const QString &widthText, bool fortyColumns);

// A font name from a view file reduced to its file-name part and placed in the view file's
// folder; a view file named without a folder leaves the name bare. Empty when nothing of a
// file name is left.
QString confineFontName(const QString &fontName, const QString &viewFileName);

} // namespace glyphor
