#include "MegaCopyPart.h"

#include "BlockPaste.h"
#include "BlockPreview.h"
#include "ClipboardBlock.h"
#include "Desktop.h"
#include "FontPanel.h"
#include "ImageView.h"
#include "Main.h"

#include <QPushButton>
#include <QToolButton>

using namespace glyphor;

namespace {

const QString ParsingError = QStringLiteral("Clipboard data parsing error");

} // namespace

MegaCopyPart::MegaCopyPart(TMainForm &window, const MainControls &c)
    : w(window), SpeedButtonMegaCopy(c.SpeedButtonMegaCopy), b_enterText(c.b_enterText)
{
}

bool MegaCopyPart::on() const
{
    return SpeedButtonMegaCopy->isChecked();
}

void MegaCopyPart::SpeedButtonMegaCopyClick()
{
    Overlays &o = w.overlays();
    if (on()) {
        b_enterText->setEnabled(true);
        w.pixelEditor().setVisible(false);
        w.enableNormalModeActions(false);
        megaCopyStatus = TMegaCopyStatus::None;
        w.colors().disableRecolor();
        w.fontPanel().enableDuplicates(false);
    } else {
        b_enterText->setEnabled(false);
        w.pixelEditor().setVisible(true);
        w.enableNormalModeActions(true);
        o.Shape1.rect.setSize(QSize(20, 20));
        o.Shape1.visible = true;
        o.Shape1v.visible = false;
        o.Shape2v.rect.setSize(QSize(20, 20));
        w.fontPanel().reselect();
        w.colors().RevalidateCharButtons();
        w.fontPanel().enableDuplicates(true);
    }
    w.refresh({});
}

void MegaCopyPart::megaCopyPress(bool inView, const TShiftState &shift, int column, int row, int x,
                                 int y)
{
    Overlays &o = w.overlays();
    switch (megaCopyStatus) {
    case TMegaCopyStatus::None:
    case TMegaCopyStatus::Selected:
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
                    w.undo().Add2UndoFullDifferenceScan();
                if (Clipboard_pasteBlock(inView))
                    ResetMegaCopyStatus();
            }
            if (shift.doubleClick && shift.holds(Qt::RightButton))
                ResetMegaCopyStatus();
        }
        break;
    case TMegaCopyStatus::Selecting:
        break;
    }
    w.refresh({});
}

void MegaCopyPart::growSelectionFrame(TOverlay &frame, int x, int y)
{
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
    Overlays &o = w.overlays();
    if (megaCopyStatus == TMegaCopyStatus::Selecting) {
        if (x >= PanelWidth || y >= PanelHeight)
            return;
        growSelectionFrame(o.Shape1, x, y);
    } else if (megaCopyStatus == TMegaCopyStatus::Pasting) {
        if (MouseValidFont(x, y, copyRange)) {
            o.Shape2 = {FrameAround(x / CellSize, y / CellSize, o.Shape2.rect.size()), true};
            o.ImageMegacopy = {
                QRect(o.Shape2.rect.topLeft() + QPoint(2, 2), o.megaCopyPicture.size()), true};
            o.Shape2v.visible = o.ImageMegaCopyV.visible = false;
            w.screenView().update();
        } else {
            o.Shape2.visible = o.ImageMegacopy.visible = false;
        }
    } else {
        return;
    }
    w.fontPanel().update();
}

bool MegaCopyPart::viewMove(int x, int y)
{
    Overlays &o = w.overlays();
    if (megaCopyStatus == TMegaCopyStatus::Selecting) {
        if (x >= ViewWidth || y >= ViewHeight)
            return false;
        growSelectionFrame(o.Shape1v, x, y);
        w.screenView().update();
    } else if (megaCopyStatus == TMegaCopyStatus::Pasting) {
        if (!MouseValidView(x, y, copyRange)) {
            o.Shape2v.visible = o.ImageMegaCopyV.visible = false;
            w.screenView().update();
            return false;
        }
        o.Shape2v = {FrameAround(x / CellSize, y / CellSize, o.Shape2v.rect.size()), true};
        o.ImageMegaCopyV = {
            QRect(o.Shape2v.rect.topLeft() + QPoint(2, 2), o.megaCopyPicture.size()), true};
        o.Shape2.visible = o.ImageMegacopy.visible = false;
        w.refresh({});
    }
    return true;
}

void MegaCopyPart::ResetMegaCopyStatus()
{
    Overlays &o = w.overlays();
    if (megaCopyStatus == TMegaCopyStatus::Selecting) {
        megaCopyStatus = TMegaCopyStatus::None;
        // Moved out of sight rather than hidden, as a selection still owns them.
        o.Shape1.rect = QRect(-30 - w.fontPanel().imageTopLeft().x(), o.Shape1.rect.top(), 20, 20);
        o.Shape1v.rect = QRect(-30 - w.screenView().imageView()->imageTopLeft().x(),
                               o.Shape1v.rect.top(), 20, 20);
    } else if (megaCopyStatus == TMegaCopyStatus::Pasting) {
        megaCopyStatus = TMegaCopyStatus::Selected;
        o.Shape2.visible = o.ImageMegacopy.visible = false;
        o.Shape2v.visible = o.ImageMegaCopyV.visible = false;
    }
    w.refresh({});
}

void MegaCopyPart::EscapePressedExecute()
{
    if (on() && (megaCopyStatus == TMegaCopyStatus::Selecting ||
                 megaCopyStatus == TMegaCopyStatus::Pasting))
        ResetMegaCopyStatus();
}

MegaCopyPart::TPreview MegaCopyPart::RevalidateClipboard()
{
    const glyphor::Result<ClipboardBlock> read = readClipboardBlock(desktop().clipboardText());
    if (!read)
        return TPreview::NotABlock;
    const ClipboardBlock &block = read.value();
    Overlays &o = w.overlays();
    QString error;
    if (!drawBlockPreview(o.megaCopyPicture, block, w.registerColors(), !w.document().gfx,
                          &error)) {
        w.showError(error);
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
    if (on() && megaCopyStatus != TMegaCopyStatus::Selected)
        return;
    const glyphor::Document &doc = w.document();
    ClipboardBlock block;
    if (w.overlays().Shape1v.visible)
        block = clipboardBlockFromView(doc.ft, doc.vw, doc.chsline, copyRange);
    else if (w.overlays().Shape1.visible)
        block = clipboardBlockFromPanel(doc.ft, copyRange);
    else
        return;
    const QString text = writeClipboardBlock(block);
    desktop().setClipboardText(text);
    clipboardLocal = text;
}

void MegaCopyPart::b_enterTextMouseDown(Qt::MouseButton, const TShiftState &shift)
{
    const std::optional<QString> text = desktop().getText(
        &w, QStringLiteral("Enter text"), QStringLiteral("Enter text to be added to clipboard:"));
    if (!text || text->isEmpty())
        return;
    Clipboard_copyText(text->left(MaxTextLength), shift.shift());
}

void MegaCopyPart::Clipboard_copyText(const QString &text, bool inverse)
{
    copyRange = {0, 0, int(text.size()) - 1, 0};
    const QString block =
        writeClipboardBlock(clipboardBlockFromText(w.document().ft, text, inverse));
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
        w.overlays().Shape1.visible = w.overlays().Shape1v.visible = false;
    if (RevalidateClipboard() != TPreview::BadDigits)
        megaCopyStatus = TMegaCopyStatus::Pasting;
    w.refresh({});
}

bool MegaCopyPart::Clipboard_pasteBlock(bool toView)
{
    const glyphor::Result<ClipboardBlock> read = readClipboardBlock(desktop().clipboardText());
    if (!read) {
        w.inform(ParsingError);
        return true;
    }
    const ClipboardBlock &block = read.value();
    glyphor::Document &doc = w.document();
    FontPanelPart &panel = w.fontPanel();
    if (on()) {
        if (toView) {
            if (const glyphor::Status pasted = pasteBlockToView(doc.vw, block, copyTarget);
                !pasted) {
                w.showError(pasted.error().text);
                return false;
            }
            w.refresh(Redraw::View);
        } else {
            quint16 last = panel.selected();
            const glyphor::Result<std::vector<quint16>> r =
                pasteBlockToFont(doc.ft, block, copyTarget, last);
            if (!r) {
                w.showError(r.error().text);
                return false;
            }
            for (quint16 cell : r.value()) {
                panel.setSelected(cell);
                w.refresh(Redraw::CharacterCells | Redraw::PixelEditor | Redraw::ViewCharacter);
            }
            panel.setSelected(last);
            w.undo().Add2UndoFullDifferenceScan();
        }
        panel.CheckDuplicate();
        return true;
    }
    if (!pastesAsOneCharacter(block)) {
        w.inform(outOfModeMessage(block.width, block.height));
        return true;
    }
    if (const glyphor::Status pasted = pasteCharacter(doc.ft, panel.selected(), block); !pasted) {
        w.showError(pasted.error().text);
        return false;
    }
    panel.SetCharCursor();
    w.refresh(Redraw::CharacterCells | Redraw::PixelEditor | Redraw::ViewCharacter |
              Redraw::Duplicates);
    return true;
}
