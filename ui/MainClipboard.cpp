// Copying and pasting characters and blocks through the system clipboard.
#include "Main.h"

#include "BlockPaste.h"
#include "ClipboardBlock.h"
#include "Desktop.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// Copied cells and typed text both become one block text, which goes to the clipboard and is also
// kept in clipboardLocal, so a later paste can tell whether the clipboard still holds the block
// copied here. Outside mega copy mode b_pstClick pastes at once. In that mode it only sets the
// status to Pasting, and the write at copyTarget is left to a separate Clipboard_pasteBlock call.
const QString ParsingError = QStringLiteral("Clipboard data parsing error");

} // namespace

void TMainForm::Clipboard_copyExecute()
{
    Clipboard_copyBlock();
}

void TMainForm::Clipboard_copyBlock()
{
    if (SpeedButtonMegaCopy->isChecked() && megaCopyStatus != TMegaCopyStatus::Selected)
        return;
    ClipboardBlock block;
    // The view's frame is tested first, so it wins if both are visible. With neither, the
    // clipboard and clipboardLocal keep what they had.
    if (Shape1v.visible)
        block = ClipboardBlockFromView(ft, vw, chsline, copyRange);
    else if (Shape1.visible)
        block = ClipboardBlockFromPanel(ft, copyRange);
    else
        return;
    const QString text = WriteClipboardBlock(block);
    desktop().setClipboardText(text);
    clipboardLocal = text;
}

void TMainForm::b_enterTextMouseDown(Qt::MouseButton, const TShiftState &shift)
{
    const std::optional<QString> text = desktop().getText(
        this, QStringLiteral("Enter text"), QStringLiteral("Enter text to be added to clipboard:"));
    // Stopping on empty text also keeps the range set in Clipboard_copyText from ending at -1.
    if (!text || text->isEmpty())
        return;
    Clipboard_copyText(text->left(MaxTextLength), shift.shift());
}

void TMainForm::Clipboard_copyText(const QString &text, bool inverse)
{
    // The last column is inclusive: five characters give {0, 0, 4, 0}.
    copyRange = {0, 0, int(text.size()) - 1, 0};
    const QString block = WriteClipboardBlock(ClipboardBlockFromText(ft, text, inverse));
    desktop().setClipboardText(block);
    clipboardLocal = block;
}

void TMainForm::b_pstClick()
{
    if (!SpeedButtonMegaCopy->isChecked()) {
        Clipboard_pasteBlock(false);
        return;
    }
    // A block from elsewhere has no selection here to keep showing.
    if (desktop().clipboardText() != clipboardLocal)
        Shape1.visible = Shape1v.visible = false;
    // Only BadDigits keeps the status as it was; other preview results still enter Pasting.
    if (RevalidateClipboard() != TPreview::BadDigits)
        megaCopyStatus = TMegaCopyStatus::Pasting;
    I_fn->update();
    i_view->update();
}

// False means the paste itself was refused. An unreadable clipboard, or a block that does not fit
// normal mode, is reported and still returns true.
bool TMainForm::Clipboard_pasteBlock(bool toView)
{
    ClipboardBlock block;
    if (!ReadClipboardBlock(desktop().clipboardText(), block, nullptr)) {
        inform(ParsingError);
        return true;
    }
    QString error;
    if (SpeedButtonMegaCopy->isChecked()) {
        if (toView) {
            if (!PasteBlockToView(vw, block, copyTarget, &error)) {
                showError(error);
                return false;
            }
            redrawview();
        } else {
            const FontPasteResult r = PasteBlockToFont(ft, block, copyTarget, selectedCharacterIndex);
            if (!r.ok) {
                showError(r.error);
                return false;
            }
            // DoChar and the redraws take no cell argument, so the selection visits each written
            // cell and is put back before the undo scan, which runs once for the whole block.
            const quint16 last = selectedCharacterIndex;
            for (quint16 cell : r.written) {
                selectedCharacterIndex = cell;
                DoChar();
                redrawchar();
                redrawviewchar();
            }
            selectedCharacterIndex = last;
            Add2UndoFullDifferenceScan();
        }
        CheckDuplicate();
        return true;
    }
    if (!PastesAsOneCharacter(block)) {
        inform(OutOfModeMessage(block.width, block.height));
        return true;
    }
    if (!PasteCharacter(ft, selectedCharacterIndex, block, &error)) {
        showError(error);
        return false;
    }
    SetCharCursor();
    DoChar();
    redrawchar();
    redrawviewchar();
    CheckDuplicate();
    return true;
}
