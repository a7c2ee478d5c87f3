// Composing the view with the mouse: placing, picking, strokes, the hover frame and the
// cell label. In mega copy mode the same events select or paste blocks.
#include "Main.h"

#include "HexText.h"

#include <QLabel>
#include <QToolButton>

namespace {

// Two pixels of border lie outside the cell's square, so the cell at column 2, row 0 has its frame
// corner at (30, -2).
QRect frameAround(int column, int row, QSize size)
{
    return QRect(QPoint(16 * column - 2, 16 * row - 2), size);
}

} // namespace

void TMainForm::i_viewMouseDown(Qt::MouseButton button, const TShiftState &shift, int x, int y)
{
    if (x >= ViewWidth || y >= ViewHeight)
        return;
    const int col = x / 16, row = y / 16;
    if (SpeedButtonMegaCopy->isChecked()) {
        megaCopyPress(true, shift, col, row, x, y);
        return;
    }
    // With Ctrl held the press acts on one cell and starts no stroke.
    clckv = !shift.ctrl();
    clxv = col;
    clyv = row;
    if (button == Qt::LeftButton) {
        // A cell holds just the code within a font, and the font of its line decides which half of
        // the panel it shows. Character 300 is stored as 44 and shows as 300 on a line of font 2.
        vw[size_t(ViewCell(col, row))] = quint8(selectedCharacterIndex % 256);
        redrawviewchar();
    } else if (button == Qt::RightButton) {
        const int b = vw[size_t(ViewCell(col, row))];
        // The reverse of placing: code 44 picks index 300 on a line of font 2 and index 44 on a
        // line of font 1.
        SelectCell(chsline[size_t(row)] == 2 ? b + 256 : b);
    }
}

void TMainForm::i_viewMouseMove(const TShiftState &shift, int x, int y)
{
    Q_UNUSED(shift);
    if (SpeedButtonMegaCopy->isChecked()) {
        if (megaCopyStatus == TMegaCopyStatus::Selecting) {
            if (x >= ViewWidth || y >= ViewHeight)
                return;
            growSelectionFrame(Shape1v, x, y);
            i_view->update();
        } else if (megaCopyStatus == TMegaCopyStatus::Pasting) {
            if (!MouseValidView(x, y, copyRange)) {
                Shape2v.visible = ImageMegaCopyV.visible = false;
                i_view->update();
                // Where the block cannot go, the cell label keeps its last text as well.
                return;
            }
            Shape2v = {frameAround(x / 16, y / 16, Shape2v.rect.size()), true};
            ImageMegaCopyV = {QRect(Shape2v.rect.topLeft() + QPoint(2, 2), megaCopyPicture.size()),
                              true};
            Shape2.visible = ImageMegacopy.visible = false;
            I_fn->update();
            i_view->update();
        }
    } else {
        // Acts once per new cell of a stroke. The upper bounds let the edge itself through, and
        // i_viewMouseDown turns such a point away. The replayed press carries no modifiers, so
        // clckv stays set and the stroke goes on.
        if (clckv && x >= 0 && x <= ViewWidth && y >= 0 && y <= ViewHeight &&
            (x / 16 != clxv || y / 16 != clyv))
            i_viewMouseDown(Qt::LeftButton, {Qt::NoModifier, Qt::LeftButton}, x, y);
        Shape2v = {frameAround(x / 16, y / 16, QSize(20, 20)), true};
        i_view->update();
    }
    // The pointer can be outside the cells here, and an unchecked point would read beyond vw and
    // chsline.
    if (x >= 0 && x < ViewWidth && y >= 0 && y < ViewHeight) {
        const int b = vw[size_t(ViewCell(x / 16, y / 16))];
        Label_char_view->setText(QStringLiteral("Char: Font %1 $%2 #%3")
                                     .arg(chsline[size_t(y / 16)])
                                     .arg(HexByte(quint8(b)))
                                     .arg(b));
        Label_char_view->adjustSize();
    }
}

void TMainForm::i_viewMouseUp(Qt::MouseButton, const TShiftState &, int x, int y)
{
    // Cleared ahead of the tests, so that a release outside the view ends the stroke too.
    clckv = false;
    if (x >= ViewWidth || y >= ViewHeight || !SpeedButtonMegaCopy->isChecked() ||
        megaCopyStatus != TMegaCopyStatus::Selecting)
        return;
    finishSelection(x / 16, y / 16);
}

// Without this the hover or paste frame would stay at the last cell after the pointer has gone.
void TMainForm::i_viewMouseLeave()
{
    Shape2v.visible = ImageMegaCopyV.visible = false;
    i_view->update();
}
