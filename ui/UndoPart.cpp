/*
 * Copies the document's undo state to the undo and redo actions and, for diagnosis, into a list
 * box. Both methods only read the document, and nothing here follows it by itself, so
 * UpdateUndoButtons has to be called after a change of the undo state.
 */
#include "UndoPart.h"

#include "EditorDocument.h"
#include "MainLayout.h"

#include <QAction>
#include <QListWidget>

using namespace glyphor;

UndoPart::UndoPart(const EditorDocument &editor, const MainControls &c, const MainActions &a)
    : editor(editor), Undo_Font(a.Undo_Font), Redo_Font(a.Redo_Font), ListBoxDebug(c.ListBoxDebug)
{
}

void UndoPart::UpdateUndoButtons()
{
    const UndoButtonState state = editor.undoAvailability();
    // Qt tells every button of an action even when its state stays; every press of the
    // pixel editor comes here.
    if (Undo_Font->isEnabled() != state.undo)
        Undo_Font->setEnabled(state.undo);
    if (Redo_Font->isEnabled() != state.redo)
        Redo_Font->setEnabled(state.redo);
}

void UndoPart::DebugTimerTimer()
{
    const UndoRing &ring = editor.undoRing();
    ListBoxDebug->show();
    ListBoxDebug->clear();
    ListBoxDebug->addItem(QStringLiteral("undoindex:%1").arg(ring.index()));
    ListBoxDebug->addItem(QStringLiteral("undoflags:%1").arg(ring.flag(ring.index())));
    ListBoxDebug->addItem(
        QStringLiteral("charchanged:%1").arg(editor.selectedCharacterEdited() ? 1 : 0));
    // Adds the flags of slots 0 to 10, eleven lines below the three above, so the ring has to
    // accept each of these indexes.
    for (int i = 0; i <= 10; ++i)
        ListBoxDebug->addItem(QStringLiteral("undobuffer(%1): %2").arg(i).arg(ring.flag(i)));
}
