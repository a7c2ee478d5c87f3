#pragma once

#include "BinaryView.h"
#include "FontBuffer.h"
#include "FontFile.h"
#include "Palette.h"
#include "Result.h"
#include "View.h"
#include "ViewFile.h"

#include <QString>

#include <optional>

namespace glyphor {

// What a file name says it holds.
enum class InputKind
{
    Font,
    DualFont,
    AtrView,
    Vf2,
    Vfn,
    Dat
};

// By the extension; nothing for an extension no loader knows. Load 1 alone tells a dual
// font by a lower-case ".fn2", so the case can be made to count.
std::optional<InputKind> inputKindOf(const QString &fileName,
                                     Qt::CaseSensitivity cs = Qt::CaseInsensitive);
bool isViewKind(InputKind kind);

// What Save View writes for a file name: a view file, the shown cells, or the view as an
// Atari executable; Nothing for an extension it does not write.
enum class ViewOutput
{
    AtrView,
    Dat,
    Xex,
    Nothing
};
ViewOutput viewOutputOf(const QString &fileName);

// The file that dual font files' halves are saved as: "name1.fnt" and "name2.fnt".
QString dualFontHalfName(const QString &dualFileName, int half);

// What a load by file name did, for a person reading the tool's output.
struct InputLoad
{
    QString description;
    qint64 fileSize = 0;
};

// The editor's state: both fonts, the view, its line fonts, the colour registers, the
// mode, the width, the file names and the working folder. The window, the tool and the
// fuzz targets change it only through these operations; each failing one changes nothing.
struct Document
{
    FontBuffer ft{};
    ViewBuffer vw{};
    LineFonts chsline{};
    ColorRegisters cpal{};
    bool gfx = false;
    bool fortyColumns = false; // the width switch: 40 columns shown, else 32
    QString fname1, fname2;
    // The folder of the view file a font's name came from; empty for a name the user
    // chose. Save 1 and Save 2 never write through a link out of it.
    QString confinedFolder1, confinedFolder2;
    QString pathf;      // the folder the file dialogs open in, ending with a separator
    QString fortyBytes; // the width text of the view file last read
    TMyPalette palette{};

    bool operator==(const Document &) const = default;

    // The carried default view with its fonts, colours and names, and the carried palette.
    static Document started();

    int viewWidth() const { return fortyColumns ? 40 : 32; }
    RegisterColors registerColors() const { return glyphor::registerColors(palette, cpal); }

    // Load 1 (Font1, or Dual for a dual font) and Load 2: the bytes, the font names and
    // the working folder. A short file is a success with the size message as a warning.
    Result<FontLoad> loadFont(const QString &fileName, FontSlot slot);
    // Save 1 (Font1) and Save 2 (Font2) to fname1 or fname2. A name from a view file is
    // refused where it is a link to a file outside the view file's folder or leads to
    // something other than a regular file, such as a named pipe.
    Status saveFont(FontSlot slot);
    // Save 1 as and Save 2 as: the name the user chose, links followed wherever they
    // lead; it becomes the font's name and the working folder follows it.
    Status saveFontAs(FontSlot slot, const QString &fileName);
    // RES D and RES S: the 8 bytes of the character at `index` (0..511) from a font file.
    Status restoreCharacter(const QString &fileName, quint16 index);

    // A complete view file: cells, lines, colours, mode and width; the fonts and their
    // names, confined to the view file's folder, only with `takeFonts`.
    void applyViewFile(const ViewFileResult &r, bool takeFonts);
    // Its parts, for the editor, which switches the mode and asks about the fonts between
    // them: the cells, lines, colours and width text; the fonts with their names; the
    // width switch.
    void applyViewContents(const ViewFileResult &r);
    void takeEmbeddedFonts(const ViewFileResult &r);
    void applyViewWidth(const ViewFileResult &r);
    void applyBinaryView(const BinaryViewResult &r);
    void applyDat(const ViewPatch &cells);
    // Reads and applies a file of any kind as Load 1 or Load View does, taking a view
    // file's embedded fonts; the editor's question is answered yes.
    Result<InputLoad> loadInput(const QString &fileName, InputKind kind);

    // Save View by the file's extension; the working folder follows a successful save.
    Status saveView(const QString &fileName);

    void clearView();
    void setWorkingFolderOf(const QString &fileName);
};

} // namespace glyphor
