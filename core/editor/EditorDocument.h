#pragma once

#include "BlockPaste.h"
#include "ClipboardBlock.h"
#include "Compaction.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "ScreenPicture.h"
#include "Transform.h"
#include "UndoRing.h"

#include <QObject>
#include <QPoint>
#include <QRect>

#include <functional>

namespace glyphor {

// What an edit changed, for whoever shows the document.
enum class DocumentChange : unsigned
{
    FontNames = 1 << 0,
    AllCharacters = 1 << 1,     // any character of either font
    SelectedCharacter = 1 << 2, // the bytes of the selected character
    // One pixel painted in the pixel editor; the signal's area is the part of the
    // character's panel cells that changed.
    PaintedPixel = 1 << 3,
    // View cells; the signal's area names the cells (in cells) when only those changed.
    Cells = 1 << 4,
    LineFonts = 1 << 5,
    Registers = 1 << 6,
    Mode = 1 << 7,
    Width = 1 << 8,
    Selection = 1 << 9,
    // Which characters equal the selected one may have changed: the duplicate marker
    // searches again.
    Duplicates = 1 << 10,
    // The palette's colours; every register's colour changes with them, so Registers comes
    // with it.
    Palette = 1 << 11,
    MegaCopyMode = 1 << 12,
};
Q_DECLARE_FLAGS(DocumentChanges, DocumentChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(DocumentChanges)

// How Load View of a view file went.
struct ViewLoad
{
    enum class Outcome
    {
        Loaded,
        Skipped, // a version too old to read: nothing changed; Load View says nothing, a
                 // start gives `message`
        Refused, // broken: nothing changed; `message` says why, as information
        Failed,  // unreadable: nothing changed; `message` is the error
        TooNew,  // an older binary view of a newer version: `message` is the error
    };
    Outcome outcome = Outcome::Loaded;
    QString message;
    bool messageNamesFile = false;
};

// The mouse button of a press in the pixel editor.
enum class PaintButton
{
    Left,
    Right,
    Other
};

// The document being edited, the one owner of every edit: the data, the undo ring and the
// selected character, and whether blocks are copied. Each operation is one user command: it
// checks its input, changes the data, records undo by the ring's rules and then says once,
// through `changed`, what changed. An operation that fails changes nothing and says
// nothing; so does one given input out of range, as each says below.
class EditorDocument : public QObject
{
    Q_OBJECT
public:
    explicit EditorDocument(QObject *parent = nullptr);

    const Document &data() const { return doc; }
    const UndoRing &undoRing() const { return undo; }
    quint16 selected() const { return selectedIndex; }
    // Whether the selected character differs from the current undo snapshot.
    bool selectedCharacterEdited() const;
    UndoButtonState undoAvailability() const;
    RegisterColours registerColours() const { return doc.registerColours(); }
    bool megaCopyMode() const { return megaCopyOn; }

    // Start-up: an empty undo ring, every line in font 1, and the folder the file dialogs
    // first open in.
    void startEmpty(const QString &workingFolder);
    // The first snapshot of the undo ring, once start-up has loaded what it loads.
    void takeInitialSnapshot();
    // A start from fonts: the default registers, font 1 and font 2 from their files (font 2
    // from the carried standard set when `fontFile2` does not exist, and with a warning when
    // it cannot be read), the default cells. Nothing changes when font 1 cannot be read.
    Result<FontLoad> startFromFonts(const QString &fontFile1, const QString &fontFile2);
    // A start from a dual font: the default registers and cells, both fonts from the file.
    Result<FontLoad> startFromDualFont(const QString &fileName);
    // After a start from a view file: font 2's name, beside the view and kept to its folder.
    void nameFont2BesideView(const QString &viewFileName, const QString &fontFileName);
    // The carried default view with its fonts and names, as if read from `fileName`, for a
    // start whose own copy of it gave nothing.
    void startFromCarriedView(const QString &fileName);
    void setWorkingFolder(const QString &folder);

    // Mega Copy mode. Leaving it selects the selected character again.
    void setMegaCopyMode(bool on);
    // Selecting. While blocks are copied a new selection takes no undo snapshot;
    // otherwise leaving an edited character makes its edits one undo step. An index
    // outside 0..511 is ignored.
    void select(int index);
    void selectPrevious();
    void selectNext();
    // The mouse wheel: one cell back or forward.
    void step(int delta);

    // A press in the pixel editor on pixel (column, row) of the selected character:
    // `rewrite` is the write mode "Rewrite", `activeColour` the four-colour drawing register.
    // Ignored outside the character (columns 0..7 in text mode, 0..3 in four-colour mode;
    // rows 0..7) and, in four-colour mode, for a drawing register outside 1..4.
    void paintPixel(int column, int row, PaintButton button, bool rewrite, quint8 activeColour);
    TransformOutcome transform(Transform op);
    // Swaps two four-colour pixel values (0..3) in the selected character; ignored for any
    // other value.
    void recolour(int firstValue, int secondValue);
    // Restores the selected character from a font file.
    Status restoreCharacter(const QString &fileName);
    // Restores it from "Default.fnt" in `programFolder` where there is one, else from the
    // carried standard set; never from the working folder's copy, the user's own font.
    Status restoreDefaultCharacter(const QString &programFolder);

    // The pastes. Outside Mega Copy mode a small block becomes the selected character.
    Status pasteCharacter(const ClipboardBlock &block);
    // Before a press pastes a block into the fonts, whatever the clipboard holds: any change
    // not yet in the undo ring becomes a step of its own.
    void recordPendingChanges();
    // Into the fonts from panel cell `target` on, as one undo step, and into the view from
    // view cell `target` on; the block's cells outside the panel or the view are left out.
    Status pasteBlockIntoFonts(const ClipboardBlock &block, QPoint target);
    Status pasteBlockIntoView(const ClipboardBlock &block, QPoint target);

    // The view. A cell outside 40 x 26 and a row outside 0..25 are ignored.
    void placeSelectedCharacter(int column, int row);
    void toggleLineFont(int row);
    void setFortyColumns(bool forty);
    void clearView();
    // Merges each font's characters of equal bytes into the lowest code, as one undo step
    // of the fonts and the cells; the view shows the same pixels afterwards.
    CompactionReport compact();

    // Colours and the mode. Register 0 keeps register 1's hue: setting it sets only its
    // luminance, setting register 1 gives it a new hue. A register outside 0..5 is ignored.
    void setRegister(int reg, quint8 value);
    void restoreDefaultColours();
    void setFourColourMode(bool fourColour);
    void setPalette(const Palette &palette);

    // Files. Loads and restores give warnings (a short file) in their result. The undo step
    // a load takes gives back the font names with the fonts.
    Result<FontLoad> loadFont(const QString &fileName, FontSlot slot);
    Status saveFont(FontSlot slot);
    Status saveFontAs(FontSlot slot, const QString &fileName);
    // Load View of a view file, raw screen data or an older binary view; the working folder
    // follows a file that gave something. `takeFonts` is asked, once the cells, colours and
    // mode show, whether the fonts a view file holds replace the document's.
    ViewLoad loadView(const QString &fileName, const std::function<bool()> &takeFonts);
    // A start or New from a view file with its fonts: whatever the file gave shows, unless
    // it could not be read at all.
    ViewLoad startFromView(const QString &fileName);
    // A screen picture converted into fonts, cells, colours, mode and width, as one undo
    // step of all it changed; nothing changes when it is refused.
    Result<ScreenPicture> loadScreenPicture(const QString &fileName);
    Status saveView(const QString &fileName);

    // Replaces the data as a whole, for a test's fixture or a benchmark's set-up: no undo
    // step is recorded, and everything is said to have changed.
    void setData(const Document &data);

    // Undo and redo give back the fonts, and what else the step changed.
    void undoLastStep();
    void redoStep();

signals:
    void changed(glyphor::DocumentChanges what, QRect area);

private:
    void say(DocumentChanges what, QRect area = {}) { emit changed(what, area); }
    // Everything a view load shows: the fonts, the cells, their line fonts and the colours.
    static constexpr DocumentChanges ViewShown =
        DocumentChanges(DocumentChange::AllCharacters) | DocumentChange::SelectedCharacter |
        DocumentChange::LineFonts | DocumentChange::Cells | DocumentChange::Registers;

    void moveSelection(int by);
    void snapshotPendingEdit();
    void snapshotAnyChange();
    // After a restore: the redraws and the reselection, or the failure as it came.
    Status restored(Status outcome);
    ViewLoad loadViewFile(const QString &fileName, const std::function<bool()> &takeFonts);
    ViewLoad takeViewFile(const ViewFileResult &r, const std::function<bool()> &takeFonts);
    // After a load that began with the ring at `slotBefore`: the step it took, if it took
    // one, keeps `parts` of the document `before` it and as it is now.
    void keepLoadStep(quint16 slotBefore, Document before, UndoParts parts);
    // `parts` of `from` back in the document, and what that changed.
    DocumentChanges giveBack(const Document &from, UndoParts parts);

    Document doc;
    UndoRing undo;
    quint16 selectedIndex = 0;
    bool megaCopyOn = false;
};

} // namespace glyphor
