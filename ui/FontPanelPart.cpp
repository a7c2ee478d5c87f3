#include "FontPanelPart.h"

#include "Duplicates.h"
#include "FontPanel.h"
#include "HexText.h"
#include "ImageView.h"
#include "Main.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

using namespace glyphor;

FontPanelPart::FontPanelPart(TMainForm &window, const MainControls &c)
    : w(window), I_fn(c.I_fn), cb_dupes(c.cb_dupes), l_char(c.l_char),
      TimerDuplicates(c.TimerDuplicates)
{
}

const QImage &FontPanelPart::image() const
{
    return I_fn->image();
}

QImage &FontPanelPart::image()
{
    return I_fn->image();
}

QPoint FontPanelPart::imageTopLeft() const
{
    return I_fn->imageTopLeft();
}

void FontPanelPart::update()
{
    I_fn->update();
}

void FontPanelPart::RedrawSet()
{
    ::RedrawSet(I_fn->image(), w.document().ft, w.registerColors(), w.document().gfx);
    I_fn->update();
}

QRect FontPanelPart::DoChar()
{
    w.undo().UpdateUndoButtons(w.undo().CharacterEdited());
    const QRect changed = redrawCharCells(I_fn->image(), w.document().ft, selectedCharacterIndex,
                                          w.registerColors(), w.document().gfx);
    I_fn->update();
    return changed;
}

void FontPanelPart::SelectCell(int index)
{
    const bool megaCopy = w.megaCopy().on();
    if (!megaCopy && w.undo().CharacterEdited())
        w.undo().Add2Undo(true);
    selectedCharacterIndex = quint16(index);
    if (megaCopy) {
        I_fn->update();
        w.screenView().update();
        return;
    }
    const int column = index % PanelColumns, row = index / PanelColumns;
    w.overlays().Shape1.rect.moveTopLeft(cellCorner(index) - QPoint(2, 2));
    w.megaCopy().selectSingleCell(column, row);
    const int code = characterCode(index);
    l_char->setText(QStringLiteral("Char: Font %1 $%2 #%3")
                        .arg(fontNumber(index))
                        .arg(hexByte(quint8(code)))
                        .arg(code));
    l_char->adjustSize();
    I_fn->update();
    w.refresh(Redraw::PixelEditor | Redraw::Duplicates);
}

void FontPanelPart::step(int delta)
{
    // Before the first cell the pointer stays in it, as a press left of the panel would.
    const int n = (int(selectedCharacterIndex) + (delta > 0 ? -1 : 1)) % CellCount;
    SelectCell(qMax(n, 0));
}

void FontPanelPart::I_fnMouseDown(Qt::MouseButton, const TShiftState &shift, int x, int y)
{
    if (x >= PanelWidth || y >= PanelHeight)
        return;
    // Division truncates towards zero: points just left of or above the panel fall into
    // its first column or row.
    const int column = x / CellSize, row = y / CellSize;
    if (!w.megaCopy().on()) {
        SelectCell(column + row * PanelColumns);
        return;
    }
    selectedCharacterIndex = quint16(column + row * PanelColumns);
    w.megaCopy().megaCopyPress(false, shift, column, row, x, y);
}

void FontPanelPart::I_fnMouseMove(const TShiftState &, int x, int y)
{
    w.megaCopy().panelMove(x, y);
}

void FontPanelPart::I_fnMouseUp(Qt::MouseButton, const TShiftState &, int x, int y)
{
    if (x >= PanelWidth || y >= PanelHeight)
        return;
    w.megaCopy().finishSelectionAt(x, y);
}

void FontPanelPart::SetCharCursor()
{
    if (w.undo().CharacterEdited())
        w.undo().Add2Undo(true);
    selectedCharacterIndex = selectedCharacterIndex % CellCount;
    SelectCell(selectedCharacterIndex);
}

void FontPanelPart::Previous_charExecute()
{
    if (!w.megaCopy().on() && w.undo().CharacterEdited())
        w.undo().Add2Undo(true);
    selectedCharacterIndex = quint16(selectedCharacterIndex - 1);
    SetCharCursor();
}

void FontPanelPart::Next_charExecute()
{
    if (!w.megaCopy().on() && w.undo().CharacterEdited())
        w.undo().Add2Undo(true);
    selectedCharacterIndex = quint16(selectedCharacterIndex + 1);
    SetCharCursor();
}

void FontPanelPart::CheckDuplicate()
{
    if (!cb_dupes->isChecked() || !cb_dupes->isEnabled())
        return;
    duplicateCharacterIndex = selectedCharacterIndex;
    if (FindDuplicateChar(w.document().ft, selectedCharacterIndex, duplicateCharacterIndex) ==
        selectedCharacterIndex)
        hideDuplicateMarker();
    else
        TimerDuplicates->start();
}

void FontPanelPart::TimerDuplicatesTimer()
{
    const int r =
        FindDuplicateChar(w.document().ft, selectedCharacterIndex, duplicateCharacterIndex);
    if (r == selectedCharacterIndex)
        return;
    duplicateCharacterIndex = quint16(r);
    w.overlays().ShapeDupes.rect.moveTopLeft(cellCorner(r) - QPoint(2, 2));
    w.overlays().ShapeDupes.visible = true;
    I_fn->update();
}

void FontPanelPart::cb_dupesClick()
{
    if (cb_dupes->isChecked())
        CheckDuplicate();
    else
        hideDuplicateMarker();
}

void FontPanelPart::enableDuplicates(bool enabled)
{
    cb_dupes->setEnabled(enabled);
    if (enabled) {
        CheckDuplicate();
    } else {
        TimerDuplicates->stop();
        w.overlays().ShapeDupes.visible = false;
    }
}

void FontPanelPart::hideDuplicateMarker()
{
    TimerDuplicates->stop();
    w.overlays().ShapeDupes.visible = false;
    I_fn->update();
}
