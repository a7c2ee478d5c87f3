// Mega copy mode: block selection and paste over the font panel and the view.
#include "Main.h"

#include "ClipboardBlock.h"
#include "Desktop.h"
#include "FontPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Hand-made blocks can claim any size; the preview shows at most this many cells a side.
constexpr int PreviewCellLimit = 64;

// The frame starts two pixels left of and above the cell's 16-pixel square, so a size of 20 by 20
// encloses one cell with a two-pixel border. Column 3, row 1 gives a corner at (46, 14).
QRect frameAround(int column, int row, QSize size)
{
    return QRect(QPoint(16 * column - 2, 16 * row - 2), size);
}

} // namespace

// Acts on the button state after the click. Switching on closes what edits a single character and
// starts with no selection; switching off rebuilds the one-cell frame, the pixel editor and the
// duplicate search.
void TMainForm::SpeedButtonMegaCopyClick()
{
    if (SpeedButtonMegaCopy->isChecked()) {
        b_enterText->setEnabled(true);
        i_ch->hide();
        if (p_color_switch->isVisible())
            b_colorSwSetupClick();
        for (QAction *a : ActionListNormalModeOnly)
            a->setEnabled(false);
        megaCopyStatus = TMegaCopyStatus::None;
        b_colorSwitch->setEnabled(false);
        b_colorSwSetup->setEnabled(false);
        cb_dupes->setEnabled(false);
        TimerDuplicates->stop();
        ShapeDupes.visible = false;
    } else {
        b_enterText->setEnabled(false);
        i_ch->show();
        for (QAction *a : ActionListNormalModeOnly)
            a->setEnabled(true);
        // A block selection may have stretched the panel frame or hidden it. SelectCell below
        // moves the frame but does not resize or show it, so both are put right here first.
        Shape1.rect.setSize(QSize(20, 20));
        Shape1.visible = true;
        Shape1v.visible = false;
        Shape2v.rect.setSize(QSize(20, 20));
        SelectCell(selectedCharacterIndex);
        RevalidateCharButtons();
        // The box has to be enabled before CheckDuplicate runs, as that returns at once while the
        // box is disabled.
        cb_dupes->setEnabled(true);
        CheckDuplicate();
    }
    I_fn->update();
    i_view->update();
}

// Takes a press on either picture and moves the state on: a left press in None or Selected starts
// a new selection, and one in Pasting drops the block. A press during Selecting changes nothing
// but still repaints both pictures.
void TMainForm::megaCopyPress(bool inView, const TShiftState &shift, int column, int row, int x,
                              int y)
{
    switch (megaCopyStatus) {
    case TMegaCopyStatus::None:
    case TMegaCopyStatus::Selected:
        if (shift.holds(Qt::LeftButton)) {
            // The press fixes Left and Top alone; Right and Bottom keep their old values until
            // finishSelection sets them on release.
            copyRange.Left = column;
            copyRange.Top = row;
            megaCopyStatus = TMegaCopyStatus::Selecting;
            (inView ? Shape1v : Shape1) = {frameAround(column, row, QSize(20, 20)), true};
            (inView ? Shape1 : Shape1v).visible = false;
        }
        break;
    case TMegaCopyStatus::Pasting:
        // Both the paste and the cancelling double click need a point that MouseValidView or
        // MouseValidFont accepts for the copied range; elsewhere the press is ignored and pasting
        // goes on.
        if (inView ? MouseValidView(x, y, copyRange) : MouseValidFont(x, y, copyRange)) {
            if (shift.holds(Qt::LeftButton)) {
                copyTarget = QPoint(column, row);
                // The scan has to come before the paste, so that the undo record takes in the font
                // as it stood ahead of the block. A paste into the view skips it.
                if (!inView)
                    Add2UndoFullDifferenceScan();
                // A paste that returns false leaves the state at Pasting, so the block stays on
                // the pointer.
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
    I_fn->update();
    i_view->update();
}

// The size counts whole cells from the start to the pointer, both included, plus four pixels for
// the border. With the start in column 2 and x at 70, the pointer is in column 4, which gives
// three cells and a width of 52. A pointer left of or above the start is held at the 20 pixels of
// a single cell.
void TMainForm::growSelectionFrame(TOverlay &frame, int x, int y)
{
    frame.rect.setSize(QSize(qMax(16 * (x / 16 - copyRange.Left + 1) + 4, 20),
                             qMax(16 * (y / 16 - copyRange.Top + 1) + 4, 20)));
}

void TMainForm::finishSelection(int column, int row)
{
    // A release above or left of the start leaves the block one cell high or wide there.
    copyRange.Bottom = row > copyRange.Top ? row : copyRange.Top;
    // A selection begun in column 5 and released in column 3 gets Right = 5, so Right is not less
    // than Left.
    copyRange.Right = column > copyRange.Left ? column : copyRange.Left;
    megaCopyStatus = TMegaCopyStatus::Selected;
}

void TMainForm::I_fnMouseMove(const TShiftState &, int x, int y)
{
    if (!SpeedButtonMegaCopy->isChecked())
        return;
    if (megaCopyStatus == TMegaCopyStatus::Selecting) {
        // Past the right or bottom edge the frame keeps its last size.
        if (x >= PanelWidth || y >= PanelHeight)
            return;
        growSelectionFrame(Shape1, x, y);
    } else if (megaCopyStatus == TMegaCopyStatus::Pasting) {
        if (MouseValidFont(x, y, copyRange)) {
            Shape2 = {frameAround(x / 16, y / 16, Shape2.rect.size()), true};
            // The preview lies inside the frame's two-pixel border, hence the offset of two from
            // the frame's corner.
            ImageMegacopy = {QRect(Shape2.rect.topLeft() + QPoint(2, 2), megaCopyPicture.size()),
                             true};
            // The paste frame belongs to one picture at a time, so showing it over the panel takes
            // it off the view.
            Shape2v.visible = ImageMegaCopyV.visible = false;
            i_view->update();
        } else {
            Shape2.visible = ImageMegacopy.visible = false;
        }
    } else {
        return;
    }
    I_fn->update();
}

void TMainForm::I_fnMouseUp(Qt::MouseButton, const TShiftState &, int x, int y)
{
    if (x >= PanelWidth || y >= PanelHeight || !SpeedButtonMegaCopy->isChecked() ||
        megaCopyStatus != TMegaCopyStatus::Selecting)
        return;
    finishSelection(x / 16, y / 16);
}

// Goes back one stage: Selecting to None, Pasting to Selected. copyRange is left alone, so
// cancelling a paste keeps the selected block.
void TMainForm::ResetMegaCopyStatus()
{
    if (megaCopyStatus == TMegaCopyStatus::Selecting) {
        megaCopyStatus = TMegaCopyStatus::None;
        // Moved out of sight rather than hidden, as a selection still owns them.
        Shape1.rect = QRect(-30 - I_fn->imageTopLeft().x(), Shape1.rect.top(), 20, 20);
        Shape1v.rect = QRect(-30 - i_view->imageTopLeft().x(), Shape1v.rect.top(), 20, 20);
    } else if (megaCopyStatus == TMegaCopyStatus::Pasting) {
        megaCopyStatus = TMegaCopyStatus::Selected;
        Shape2.visible = ImageMegacopy.visible = false;
        Shape2v.visible = ImageMegaCopyV.visible = false;
    }
    I_fn->update();
    i_view->update();
}

// Escape leaves a finished selection as it is; it acts while a block is being drawn or pasted.
void TMainForm::EscapePressedExecute()
{
    if (SpeedButtonMegaCopy->isChecked() && (megaCopyStatus == TMegaCopyStatus::Selecting ||
                                             megaCopyStatus == TMegaCopyStatus::Pasting))
        ResetMegaCopyStatus();
}

// Reads the block on the clipboard, draws its preview and sizes the paste frames to match. A text
// that is not a block returns before the picture or the frames are touched.
TMainForm::TPreview TMainForm::RevalidateClipboard()
{
    ClipboardBlock block;
    if (!ReadClipboardBlock(desktop().clipboardText(), block, nullptr))
        return TPreview::NotABlock;
    if (SpeedButtonMegaCopy->isChecked()) {
        // A width of 100 is cut to 64 and a negative one becomes 0, which gives an empty picture
        // and no turns of the loop below.
        const int columns = qBound(0, block.width, PreviewCellLimit);
        const int rows = qBound(0, block.height, PreviewCellLimit);
        megaCopyPicture = QImage(16 * columns, 16 * rows, QImage::Format_RGB32);
        megaCopyPicture.fill(Qt::black);
    }
    const TRegisterColors colors = registerColors();
    // The bounds come from the picture and not from the block, so the drawing stays inside the
    // image whatever size the block claims.
    const int columns = megaCopyPicture.width() / 16, rows = megaCopyPicture.height() / 16;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Counted in 64 bits, since the claimed width may be large. In a block 40 cells wide,
            // row 1, column 2 is cell 42: its pixel digits start at 672 and its character digits
            // at 84.
            const qint64 k = qint64(r) * block.width + c;
            QString error;
            // The qMin calls hold the start at the end of the text, so a text shorter than its
            // claimed size gives an empty piece there.
            if (!DrawChar(megaCopyPicture, QStringView(block.data).mid(qMin(16 * k, block.data.size())),
                          QStringView(block.chars).mid(qMin(2 * k, block.chars.size())), 16 * c,
                          16 * r, !gfx, 2, colors, &error)) {
                showError(error);
                return TPreview::BadDigits;
            }
        }
    }
    // The frames take the full size of the block even where the preview was cut: 100 columns give
    // a frame 1604 pixels wide around a picture of 1024.
    const QSize frame(16 * block.width + 4, 16 * block.height + 4);
    Shape2.rect.setSize(frame);
    Shape2v.rect.setSize(frame);
    ImageMegacopy.rect.setSize(megaCopyPicture.size());
    ImageMegaCopyV.rect.setSize(megaCopyPicture.size());
    return TPreview::Drawn;
}
