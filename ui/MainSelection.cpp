// The font panel: its drawing, the selection of a character, and the duplicate marker.
#include "Main.h"

#include "Duplicates.h"
#include "FontPanel.h"
#include "HexText.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

void TMainForm::RedrawSet()
{
    ::RedrawSet(I_fn->image(), ft, registerColors(), gfx);
    I_fn->update();
}

// Selects by acting as a press four pixels inside the cell. Index 70 gives x = 100 and y = 36,
// which divide back to column 6, row 2. The shift state is empty, so in mega copy mode no block is
// started or pasted.
void TMainForm::SelectCell(int index)
{
    I_fnMouseDown(Qt::LeftButton, {}, (index % 32) * 16 + 4, (index / 32) * 16 + 4);
}

void TMainForm::ReselectAtCellCorner()
{
    I_fnMouseDown(Qt::LeftButton, {}, (selectedCharacterIndex % 32) * 16,
                  (selectedCharacterIndex / 32) * 16);
}

// The one way a character becomes selected, by mouse or through SelectCell. In mega copy mode the
// index changes and the press goes on to megaCopyPress; the label, the frame and the pixel editor
// stay as they are.
void TMainForm::I_fnMouseDown(Qt::MouseButton button, const TShiftState &shift, int x, int y)
{
    Q_UNUSED(button);
    if (x >= PanelWidth || y >= PanelHeight)
        return;
    const bool megaCopy = SpeedButtonMegaCopy->isChecked();
    // Has to run before the index changes, while the selection is still on the edited character.
    if (!megaCopy && CharacterEdited())
        Add2Undo(true);
    // Division truncates towards zero: points just left of or above the panel fall into
    // its first column or row.
    const int column = x / 16, row = y / 16;
    selectedCharacterIndex = quint16(column + row * 32);
    if (megaCopy) {
        megaCopyPress(false, shift, column, row, x, y);
        return;
    }
    // Rounds the point down to its cell and steps two pixels out for the border: x = 100 gives 94.
    Shape1.rect.moveTopLeft(QPoint(x - x % 16 - 2, y - y % 16 - 2));
    copyRange = {column, row, column, row};
    const int font = selectedCharacterIndex <= 255 ? 1 : 2;
    // The lower 256 indexes are font 1 and the upper ones font 2, so index 300 shows as font 2,
    // code 44.
    const int code = selectedCharacterIndex % 256;
    l_char->setText(
        QStringLiteral("Char: Font %1 $%2 #%3").arg(font).arg(HexByte(quint8(code))).arg(code));
    l_char->adjustSize();
    I_fn->update();
    redrawchar();
    CheckDuplicate();
}

void TMainForm::SetCharCursor()
{
    if (CharacterEdited())
        Add2Undo(true);
    // Wraps at both ends of the 512 characters: stepping back from 0 gives 65535 in 16 bits, which
    // becomes 511, and 512 becomes 0.
    selectedCharacterIndex = selectedCharacterIndex % 512;
    SelectCell(selectedCharacterIndex);
}

void TMainForm::Previous_charExecute()
{
    // The edit is recorded here because by the time SetCharCursor runs, the index has already
    // moved to the neighbour.
    if (!SpeedButtonMegaCopy->isChecked() && CharacterEdited())
        Add2Undo(true);
    selectedCharacterIndex = quint16(selectedCharacterIndex - 1);
    SetCharCursor();
}

void TMainForm::Next_charExecute()
{
    if (!SpeedButtonMegaCopy->isChecked() && CharacterEdited())
        Add2Undo(true);
    selectedCharacterIndex = quint16(selectedCharacterIndex + 1);
    SetCharCursor();
}

// Decides whether the marker should run. FindDuplicateChar returns the selected index itself when
// there is no other match; then the timer stops and the marker goes.
void TMainForm::CheckDuplicate()
{
    if (!cb_dupes->isChecked() || !cb_dupes->isEnabled())
        return;
    duplicateCharacterIndex = selectedCharacterIndex;
    if (FindDuplicateChar(ft, selectedCharacterIndex, duplicateCharacterIndex) ==
        selectedCharacterIndex) {
        TimerDuplicates->stop();
        ShapeDupes.visible = false;
        I_fn->update();
    } else {
        TimerDuplicates->start();
    }
}

void TMainForm::TimerDuplicatesTimer()
{
    // The last hit goes back into the search, so each tick can move the marker on to a further
    // duplicate.
    const int r = FindDuplicateChar(ft, selectedCharacterIndex, duplicateCharacterIndex);
    if (r == selectedCharacterIndex)
        return;
    duplicateCharacterIndex = quint16(r);
    ShapeDupes.rect.moveTopLeft(CellCorner(r) - QPoint(2, 2));
    ShapeDupes.visible = true;
    I_fn->update();
}

void TMainForm::cb_dupesClick()
{
    if (cb_dupes->isChecked()) {
        CheckDuplicate();
    } else {
        TimerDuplicates->stop();
        ShapeDupes.visible = false;
        I_fn->update();
    }
}
