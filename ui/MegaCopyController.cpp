#include "MegaCopyController.h"

#include "BlockPaste.h"
#include "ClipboardBlock.h"
#include "Desktop.h"
#include "EditorDocument.h"
#include "FontPanel.h"
#include "ImageView.h"
#include "MainLayout.h"
#include "Overlays.h"
#include "WindowServices.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

using namespace glyphor;

namespace {

const QString ParsingError = QStringLiteral("Clipboard data parsing error");

// A text longer than any block is refused before it is converted, and so is never a block.
QString clipboardBlockText()
{
    return desktop().clipboardText(ClipboardTextLimit);
}

} // namespace

MegaCopyController::MegaCopyController(EditorDocument &editor, WindowServices &window, const MainControls &c,
                           Overlays &frames)
    : editor(editor), window(window), frames(frames), megaCopyButton(c.megaCopyButton),
      enterTextButton(c.enterTextButton), panelImage(c.panelImage), viewImage(c.viewImage)
{
}

void MegaCopyController::followSelection(int index)
{
    const int column = index % PanelColumns, row = index / PanelColumns;
    blockRange = {column, row, column, row};
}

void MegaCopyController::updatePictures()
{
    panelImage->update();
    viewImage->update();
}

bool MegaCopyController::on() const
{
    return editor.megaCopyMode();
}

void MegaCopyController::onMegaCopyToggled(bool on)
{
    editor.setMegaCopyMode(on);
}

void MegaCopyController::showMode()
{
    const QSignalBlocker quiet(megaCopyButton);
    megaCopyButton->setChecked(on());
    if (on()) {
        enterTextButton->setEnabled(true);
        currentStep = MegaCopyStep::None;
    } else {
        enterTextButton->setEnabled(false);
        frames.endBlocks();
    }
    updatePictures();
}

void MegaCopyController::onBlockPress(bool inView, const PointerState &pointer, int column, int row,
                                      int x, int y)
{
    switch (currentStep) {
    case MegaCopyStep::None:
    case MegaCopyStep::Selected:
        if (pointer.holds(Qt::LeftButton)) {
            blockRange.firstColumn = column;
            blockRange.firstRow = row;
            currentStep = MegaCopyStep::Selecting;
            frames.startBlockSelection(inView, column, row);
        }
        break;
    case MegaCopyStep::Pasting:
        if (inView ? blockFitsInView(x, y, blockRange) : blockFitsInPanel(x, y, blockRange)) {
            if (pointer.holds(Qt::LeftButton)) {
                blockTarget = QPoint(column, row);
                if (!inView)
                    editor.recordPendingChanges();
                if (pasteBlock(inView))
                    stepBackFromBlock();
            }
            if (pointer.doubleClick && pointer.holds(Qt::RightButton))
                stepBackFromBlock();
        }
        break;
    case MegaCopyStep::Selecting:
        break;
    }
    updatePictures();
}

void MegaCopyController::growSelection(bool inView, int x, int y)
{
    frames.growBlockSelection(inView, x / CellSize - blockRange.firstColumn + 1,
                              y / CellSize - blockRange.firstRow + 1);
}

void MegaCopyController::finishSelectionAt(int x, int y)
{
    if (!on() || currentStep != MegaCopyStep::Selecting)
        return;
    const int column = x / CellSize, row = y / CellSize;
    // A release above or left of the start leaves the block one cell high or wide there.
    blockRange.lastRow = row > blockRange.firstRow ? row : blockRange.firstRow;
    blockRange.lastColumn = column > blockRange.firstColumn ? column : blockRange.firstColumn;
    currentStep = MegaCopyStep::Selected;
}

void MegaCopyController::panelMove(int x, int y)
{
    if (!on())
        return;
    if (currentStep == MegaCopyStep::Selecting) {
        if (x >= PanelWidth || y >= PanelHeight)
            return;
        growSelection(false, x, y);
    } else if (currentStep == MegaCopyStep::Pasting) {
        if (blockFitsInPanel(x, y, blockRange)) {
            frames.showPasteAt(false, x / CellSize, y / CellSize);
            viewImage->update();
        } else {
            frames.hidePanelPaste();
        }
    } else {
        return;
    }
    panelImage->update();
}

bool MegaCopyController::viewMove(int x, int y)
{
    if (currentStep == MegaCopyStep::Selecting) {
        if (x >= ViewWidth || y >= ViewHeight)
            return false;
        growSelection(true, x, y);
        viewImage->update();
    } else if (currentStep == MegaCopyStep::Pasting) {
        if (!blockFitsInView(x, y, blockRange)) {
            frames.hideViewPaste();
            viewImage->update();
            return false;
        }
        frames.showPasteAt(true, x / CellSize, y / CellSize);
        updatePictures();
    }
    return true;
}

void MegaCopyController::stepBackFromBlock()
{
    if (currentStep == MegaCopyStep::Selecting) {
        currentStep = MegaCopyStep::None;
        frames.moveSelectionsOutOfSight();
    } else if (currentStep == MegaCopyStep::Pasting) {
        currentStep = MegaCopyStep::Selected;
        frames.hidePanelPaste();
        frames.hideViewPaste();
    }
    updatePictures();
}

void MegaCopyController::onEscape()
{
    if (on() && (currentStep == MegaCopyStep::Selecting ||
                 currentStep == MegaCopyStep::Pasting))
        stepBackFromBlock();
}

MegaCopyController::PreviewOutcome MegaCopyController::previewClipboard(const QString &text)
{
    const glyphor::Result<ClipboardBlock> read = readClipboardBlock(text);
    if (!read)
        return PreviewOutcome::NotABlock;
    const ClipboardBlock &block = read.value();
    QString error;
    if (!frames.drawPastePreview(block, editor.registerColours(), !editor.data().fourColour,
                                 &error)) {
        window.showError(error);
        return PreviewOutcome::BadDigits;
    }
    return PreviewOutcome::Drawn;
}

void MegaCopyController::onCopy()
{
    copyBlock();
}

void MegaCopyController::copyBlock()
{
    if (on() && currentStep != MegaCopyStep::Selected)
        return;
    const glyphor::Document &doc = editor.data();
    ClipboardBlock block;
    if (frames.viewSelectionFrame.visible)
        block = clipboardBlockFromView(doc.fonts, doc.viewCells, doc.lineFonts, blockRange);
    else if (frames.selectionFrame.visible)
        block = clipboardBlockFromPanel(doc.fonts, blockRange);
    else
        return;
    const QString text = writeClipboardBlock(block);
    desktop().setClipboardText(text);
    lastCopiedText = text;
}

void MegaCopyController::onEnterTextPressed(Qt::MouseButton, const PointerState &pointer)
{
    const std::optional<QString> text = desktop().getText(
        window.dialogParent(), QStringLiteral("Enter text"), QStringLiteral("Enter text to be added to clipboard:"));
    if (!text || text->isEmpty())
        return;
    copyText(text->left(MaxTextLength), pointer.shift());
}

void MegaCopyController::copyText(const QString &text, bool inverse)
{
    blockRange = {0, 0, int(text.size()) - 1, 0};
    const QString block =
        writeClipboardBlock(clipboardBlockFromText(editor.data().fonts, text, inverse));
    desktop().setClipboardText(block);
    lastCopiedText = block;
}

void MegaCopyController::onPaste()
{
    if (!on()) {
        pasteBlock(false);
        return;
    }
    const QString text = clipboardBlockText();
    // A block from elsewhere has no selection here to keep showing.
    if (text != lastCopiedText)
        frames.hideSelections();
    if (previewClipboard(text) != PreviewOutcome::BadDigits)
        currentStep = MegaCopyStep::Pasting;
    updatePictures();
}

bool MegaCopyController::pasteBlock(bool toView)
{
    const glyphor::Result<ClipboardBlock> read = readClipboardBlock(clipboardBlockText());
    if (!read) {
        window.inform(ParsingError);
        return true;
    }
    const ClipboardBlock &block = read.value();
    glyphor::Status pasted = glyphor::success();
    if (on()) {
        pasted = toView ? editor.pasteBlockIntoView(block, blockTarget)
                        : editor.pasteBlockIntoFonts(block, blockTarget);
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
