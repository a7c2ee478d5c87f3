// Undo and redo of font changes, and the hidden diagnostic list.
#include "Main.h"

#include <QAction>
#include <QListWidget>

void TMainForm::UpdateUndoButtons(bool edited)
{
    const UndoButtonState state = ::UpdateUndoButtons(undo, edited);
    Undo_Font->setEnabled(state.undo);
    Redo_Font->setEnabled(state.redo);
}

// Edits across the whole font are taken in at once, after which no single character counts as
// edited, hence the false.
void TMainForm::Add2UndoFullDifferenceScan()
{
    undo.FullDifferenceScan(ft);
    UpdateUndoButtons(false);
}

void TMainForm::Undo_FontExecute()
{
    undo.Undo(ft, selectedCharacterIndex);
    UpdateUndoButtons(CharacterEdited());
    redrawchar();
    // The panel has to be redrawn before the view, which copies its characters from the panel's
    // image.
    RedrawSet();
    redrawview();
}

void TMainForm::Redo_FontExecute()
{
    // Redo returns false when it did nothing, and the pictures then need no redraw.
    if (!undo.Redo(ft))
        return;
    UpdateUndoButtons(CharacterEdited());
    redrawchar();
    RedrawSet();
    redrawview();
}

void TMainForm::DebugTimerTimer()
{
    ListBoxDebug->show();
    ListBoxDebug->clear();
    ListBoxDebug->addItem(QStringLiteral("undoindex:%1").arg(undo.index()));
    ListBoxDebug->addItem(QStringLiteral("undoflags:%1").arg(undo.flag(undo.index())));
    ListBoxDebug->addItem(QStringLiteral("charchanged:%1").arg(CharacterEdited() ? 1 : 0));
    // Lists the flags of slots 0 to 10, eleven in all.
    for (int i = 0; i <= 10; ++i)
        ListBoxDebug->addItem(QStringLiteral("undobuffer(%1): %2").arg(i).arg(undo.flag(i)));
}
