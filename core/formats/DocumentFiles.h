#pragma once

#include "BinaryView.h"
#include "Document.h"
#include "FontFile.h"
#include "Result.h"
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

// The file that dual font files' halves are saved as: "name1.fnt" and "name2.fnt".
QString dualFontHalfName(const QString &dualFileName, FontSlot half);

// The document's font and view files. Each failing operation changes nothing.

// Load 1 (Font1, or Dual for a dual font) and Load 2: the bytes, the font names and
// the working folder. A short file is a success with the size message as a warning.
Result<FontLoad> loadFont(Document &doc, const QString &fileName, FontSlot slot);
// Save 1 (Font1) and Save 2 (Font2) to fontFile1 or fontFile2. A name from a view file is
// refused where it is a link to a file outside the view file's folder or leads to
// something other than a regular file, such as a named pipe.
Status saveFont(const Document &doc, FontSlot slot);
// Save 1 as and Save 2 as: the name the user chose, links followed wherever they
// lead; it becomes the font's name and the working folder follows it.
Status saveFontAs(Document &doc, FontSlot slot, const QString &fileName);
// RES D and RES S: the 8 bytes of the character at `index` (0..511) from a font file.
Status restoreCharacter(Document &doc, const QString &fileName, quint16 index);
// RES D: from "Default.fnt" in `programFolder` where there is one, else from the carried
// standard set; never from the working folder's "Default.fnt", the user's own font.
Status restoreDefaultCharacter(Document &doc, const QString &programFolder, quint16 index);

// A complete view file: cells, lines, colours, mode and width; the fonts and their
// names, confined to the view file's folder, only with `takeFonts`. A name that leads to
// the view file itself is not taken. Register 0 takes register 1's hue from every view,
// as the machine shows it.
void applyViewFile(Document &doc, const ViewFileResult &r, bool takeFonts);
// Its parts, for the editor, which switches the mode and asks about the fonts between
// them: the cells, lines, colours and width text; the fonts with their names; the
// width switch.
void applyViewContents(Document &doc, const ViewFileResult &r);
void takeEmbeddedFonts(Document &doc, const ViewFileResult &r);
void applyViewWidth(Document &doc, const ViewFileResult &r);
void applyBinaryView(Document &doc, const BinaryViewResult &r);
void applyDat(Document &doc, const ViewPatch &cells);

} // namespace glyphor
