#include "UndoButtons.h"

#include "EditorDocument.h"
#include "MainLayout.h"

#include <QAction>
#include <QListWidget>

using namespace glyphor;

UndoButtons::UndoButtons(const EditorDocument &editor, const MainControls &c, const MainActions &a)
    : editor(editor), undo(a.undo), redo(a.redo), undoDebugList(c.undoDebugList)
{
}

void UndoButtons::showAvailability()
{
    const UndoButtonState state = editor.undoAvailability();
    // Qt tells every widget that holds an action of each setEnabled, even when its state
    // stays; every press of the pixel editor comes here.
    if (undo->isEnabled() != state.undo)
        undo->setEnabled(state.undo);
    if (redo->isEnabled() != state.redo)
        redo->setEnabled(state.redo);
}

void UndoButtons::showDebugList()
{
    const UndoRing &ring = editor.undoRing();
    undoDebugList->show();
    undoDebugList->clear();
    undoDebugList->addItem(QStringLiteral("undoindex:%1").arg(ring.index()));
    undoDebugList->addItem(QStringLiteral("undoflags:%1").arg(ring.generation(ring.index())));
    undoDebugList->addItem(
        QStringLiteral("charchanged:%1").arg(editor.selectedCharacterEdited() ? 1 : 0));
    for (int i = 0; i <= 10; ++i)
        undoDebugList->addItem(QStringLiteral("undobuffer(%1): %2").arg(i).arg(ring.generation(i)));
}
