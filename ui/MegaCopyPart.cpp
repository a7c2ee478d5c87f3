/*
 * Runs block copy mode as a small state machine driven by the mouse. A left press starts a
 * selection, moves stretch its frame, and the release fixes the range, which can then be copied. A
 * paste command draws the clipboard's block as a preview that follows the pointer until a press
 * drops it. The steps share one cell range, and the visible selection frame tells which picture
 * the selection belongs to.
 */
#include "MegaCopyPart.h"

#include "BlockPaste.h"
#include "BlockPreview.h"
#include "ClipboardBlock.h"
#include "Desktop.h"
#include "EditorDocument.h"
#include "FontPanel.h"
#include "ImageView.h"
#include "MainLayout.h"
#include "Overlays.h"
#include "WindowServices.h"

#include <QPushButton>
#include <QToolButton>

using namespace glyphor;

namespace {

const QString ParsingError = QStringLiteral("Clipboard data parsing error");

} // namespace

MegaCopyPart::MegaCopyPart(EditorDocument &editor, WindowServices &window, const MainControls &c,
                           Overlays &frames)
    : editor(editor), window(window), frames(frames), SpeedButtonMegaCopy(c.SpeedButtonMegaCopy),
      b_enterText(c.b_enterText), I_fn(c.I_fn), i_view(c.i_view)
{
}

void MegaCopyPart::followSelection(int index)
{
    // Cells are numbered row by row, so index PanelColumns + 3 gives column 3, row 1. The range
    // includes both its corners, hence the equal pairs for one cell.
    const int column = index % PanelColumns, row = index / PanelColumns;
    copyRange = {column, row, column, row};
}

void MegaCopyPart::updatePictures()
{
    I_fn->update();
    i_view->update();
}

bool MegaCopyPart::on() const
{
    return SpeedButtonMegaCopy->isChecked();
}

void MegaCopyPart::SpeedButtonMegaCopyClick()
{
    editor.setBlockCopyMode(on());
    if (on()) {
        b_enterText->setEnabled(true);
        megaCopyStatus = TMegaCopyStatus::None;
    } else {
        b_enterText->setEnabled(false);
        frames.Shape1.rect.setSize(QSize(20, 20));
        frames.Shape1.visible = true;
        frames.Shape1v.visible = false;
        frames.Shape2v.rect.setSize(QSize(20, 20));
    }
    // The callback may be unset, and calling an empty std::function throws. It runs once the
    // status and frames are settled, so a listener reads the new state.
    if (modeChanged)
        modeChanged(on());
    updatePictures();
}

void MegaCopyPart::megaCopyPress(bool inView, const TShiftState &shift, int column, int row, int x,
                                 int y)
{
    Overlays &o = frames;
    switch (megaCopyStatus) {
    case TMegaCopyStatus::None:
    case TMegaCopyStatus::Selected:
        // Only the start corner is set here; right and bottom keep their old values until
        // finishSelectionAt. Showing one frame and hiding the other also records the source, as
        // Clipboard_copyBlock picks view or panel by the visible frame.
        if (shift.holds(Qt::LeftButton)) {
            copyRange.Left = column;
            copyRange.Top = row;
            megaCopyStatus = TMegaCopyStatus::Selecting;
            (inView ? o.Shape1v : o.Shape1) = {FrameAround(column, row, QSize(20, 20)), true};
            (inView ? o.Shape1 : o.Shape1v).visible = false;
        }
        break;
    case TMegaCopyStatus::Pasting:
        if (inView ? MouseValidView(x, y, copyRange) : MouseValidFont(x, y, copyRange)) {
            if (shift.holds(Qt::LeftButton)) {
                copyTarget = QPoint(column, row);
                if (!inView)
                    editor.recordPendingChanges();
                // True also covers a clipboard that could not be read, so pasting ends then too.
                // False, after a failed paste, keeps the Pasting step for another try.
                if (Clipboard_pasteBlock(inView))
                    ResetMegaCopyStatus();
            }
            if (shift.doubleClick && shift.holds(Qt::RightButton))
                ResetMegaCopyStatus();
        }
        break;
    // A second press during a drag must not move the start corner.
    case TMegaCopyStatus::Selecting:
        break;
    }
    updatePictures();
}

void MegaCopyPart::growSelectionFrame(TOverlay &frame, int x, int y)
{
    // The size counts cells from the start through the pointer's, plus 4 for a two-pixel border on
    // each side: start column 2 and pointer column 4 give 3 * CellSize + 4. A pointer left of or
    // above the start would make it too small or negative, so 20 is the floor.
    frame.rect.setSize(QSize(qMax(CellSize * (x / CellSize - copyRange.Left + 1) + 4, 20),
                             qMax(CellSize * (y / CellSize - copyRange.Top + 1) + 4, 20)));
}

void MegaCopyPart::finishSelectionAt(int x, int y)
{
    if (!on() || megaCopyStatus != TMegaCopyStatus::Selecting)
        return;
    const int column = x / CellSize, row = y / CellSize;
    // A release above or left of the start leaves the block one cell high or wide there.
    copyRange.Bottom = row > copyRange.Top ? row : copyRange.Top;
    copyRange.Right = column > copyRange.Left ? column : copyRange.Left;
    megaCopyStatus = TMegaCopyStatus::Selected;
}

void MegaCopyPart::panelMove(int x, int y)
{
    if (!on())
        return;
    Overlays &o = frames;
    if (megaCopyStatus == TMegaCopyStatus::Selecting) {
        if (x >= PanelWidth || y >= PanelHeight)
            return;
        growSelectionFrame(o.Shape1, x, y);
    } else if (megaCopyStatus == TMegaCopyStatus::Pasting) {
        // The frame keeps the size RevalidateClipboard gave it and only moves; the picture sits
        // two pixels in, level with the cells. The view's frame and preview are hidden so that the
        // block shows in one place, which is why the view is repainted too.
        if (MouseValidFont(x, y, copyRange)) {
            o.Shape2 = {FrameAround(x / CellSize, y / CellSize, o.Shape2.rect.size()), true};
            o.ImageMegacopy = {
                QRect(o.Shape2.rect.topLeft() + QPoint(2, 2), o.megaCopyPicture.size()), true};
            o.Shape2v.visible = o.ImageMegaCopyV.visible = false;
            i_view->update();
        } else {
            o.Shape2.visible = o.ImageMegacopy.visible = false;
        }
    } else {
        return;
    }
    I_fn->update();
}

bool MegaCopyPart::viewMove(int x, int y)
{
    Overlays &o = frames;
    if (megaCopyStatus == TMegaCopyStatus::Selecting) {
        if (x >= ViewWidth || y >= ViewHeight)
            return false;
        growSelectionFrame(o.Shape1v, x, y);
        i_view->update();
    } else if (megaCopyStatus == TMegaCopyStatus::Pasting) {
        if (!MouseValidView(x, y, copyRange)) {
            o.Shape2v.visible = o.ImageMegaCopyV.visible = false;
            i_view->update();
            return false;
        }
        o.Shape2v = {FrameAround(x / CellSize, y / CellSize, o.Shape2v.rect.size()), true};
        o.ImageMegaCopyV = {
            QRect(o.Shape2v.rect.topLeft() + QPoint(2, 2), o.megaCopyPicture.size()), true};
        o.Shape2.visible = o.ImageMegacopy.visible = false;
        updatePictures();
    }
    // Also reached when nothing is being selected or pasted, without a check of x and y.
    return true;
}

// Steps back one stage: an unfinished selection returns to None, a paste to Selected with its
// range intact. In the other steps it just repaints.
void MegaCopyPart::ResetMegaCopyStatus()
{
    Overlays &o = frames;
    if (megaCopyStatus == TMegaCopyStatus::Selecting) {
        megaCopyStatus = TMegaCopyStatus::None;
        // Moved out of sight rather than hidden, as a selection still owns them.
        o.Shape1.rect = QRect(-30 - I_fn->imageTopLeft().x(), o.Shape1.rect.top(), 20, 20);
        o.Shape1v.rect = QRect(-30 - i_view->imageTopLeft().x(), o.Shape1v.rect.top(), 20, 20);
    } else if (megaCopyStatus == TMegaCopyStatus::Pasting) {
        megaCopyStatus = TMegaCopyStatus::Selected;
        o.Shape2.visible = o.ImageMegacopy.visible = false;
        o.Shape2v.visible = o.ImageMegaCopyV.visible = false;
    }
    updatePictures();
}

void MegaCopyPart::EscapePressedExecute()
{
    if (on() && (megaCopyStatus == TMegaCopyStatus::Selecting ||
                 megaCopyStatus == TMegaCopyStatus::Pasting))
        ResetMegaCopyStatus();
}

// Parsing and drawing can both fail, and the frames are resized only after they succeed, so a
// failure leaves the old sizes. Text that is no block is told only through the result, bad digits
// also with a message.
MegaCopyPart::TPreview MegaCopyPart::RevalidateClipboard()
{
    const glyphor::Result<ClipboardBlock> read = readClipboardBlock(desktop().clipboardText());
    if (!read)
        return TPreview::NotABlock;
    const ClipboardBlock &block = read.value();
    Overlays &o = frames;
    QString error;
    if (!drawBlockPreview(o.megaCopyPicture, block, editor.registerColors(), !editor.data().gfx,
                          &error)) {
        window.showError(error);
        return TPreview::BadDigits;
    }
    const QSize frame(CellSize * block.width + 4, CellSize * block.height + 4);
    o.Shape2.rect.setSize(frame);
    o.Shape2v.rect.setSize(frame);
    o.ImageMegacopy.rect.setSize(o.megaCopyPicture.size());
    o.ImageMegaCopyV.rect.setSize(o.megaCopyPicture.size());
    return TPreview::Drawn;
}

void MegaCopyPart::Clipboard_copyExecute()
{
    Clipboard_copyBlock();
}

void MegaCopyPart::Clipboard_copyBlock()
{
    // While selecting, the range's far corner is still the old one, so within the mode only a
    // finished selection can be copied.
    if (on() && megaCopyStatus != TMegaCopyStatus::Selected)
        return;
    const glyphor::Document &doc = editor.data();
    ClipboardBlock block;
    if (frames.Shape1v.visible)
        block = clipboardBlockFromView(doc.ft, doc.vw, doc.chsline, copyRange);
    else if (frames.Shape1.visible)
        block = clipboardBlockFromPanel(doc.ft, copyRange);
    else
        return;
    const QString text = writeClipboardBlock(block);
    desktop().setClipboardText(text);
    // Kept so that b_pstClick can tell a copy made here from text that came from elsewhere.
    clipboardLocal = text;
}

void MegaCopyPart::b_enterTextMouseDown(Qt::MouseButton, const TShiftState &shift)
{
    const std::optional<QString> text = desktop().getText(
        window.dialogParent(), QStringLiteral("Enter text"), QStringLiteral("Enter text to be added to clipboard:"));
    if (!text || text->isEmpty())
        return;
    Clipboard_copyText(text->left(MaxTextLength), shift.shift());
}

void MegaCopyPart::Clipboard_copyText(const QString &text, bool inverse)
{
    // One row as wide as the text: 5 characters cover columns 0 to 4. The text must not be empty,
    // or the range would end at column -1.
    copyRange = {0, 0, int(text.size()) - 1, 0};
    const QString block =
        writeClipboardBlock(clipboardBlockFromText(editor.data().ft, text, inverse));
    desktop().setClipboardText(block);
    clipboardLocal = block;
}

void MegaCopyPart::b_pstClick()
{
    if (!on()) {
        Clipboard_pasteBlock(false);
        return;
    }
    // A block from elsewhere has no selection here to keep showing.
    if (desktop().clipboardText() != clipboardLocal)
        frames.Shape1.visible = frames.Shape1v.visible = false;
    // This only arms the paste; a press in megaCopyPress carries it out. Text that is no block
    // gets this far too, and the paste then reports it.
    if (RevalidateClipboard() != TPreview::BadDigits)
        megaCopyStatus = TMegaCopyStatus::Pasting;
    updatePictures();
}

bool MegaCopyPart::Clipboard_pasteBlock(bool toView)
{
    const glyphor::Result<ClipboardBlock> read = readClipboardBlock(desktop().clipboardText());
    if (!read) {
        window.inform(ParsingError);
        return true;
    }
    const ClipboardBlock &block = read.value();
    glyphor::Status pasted = glyphor::success();
    // The target cell counts only within the mode and must be set before this call. Outside it, a
    // block is accepted only if it pastes as one character.
    if (on()) {
        pasted = toView ? editor.pasteBlockIntoView(block, copyTarget)
                        : editor.pasteBlockIntoFonts(block, copyTarget);
    } else if (!pastesAsOneCharacter(block)) {
        window.inform(outOfModeMessage(block.width, block.height));
        return true;
    } else {
        pasted = editor.pasteCharacter(block);
    }
    if (!pasted) {
        window.showError(pasted.error().text);
        return false;
    }
    return true;
}
