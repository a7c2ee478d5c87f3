#include "UndoPart.h"

#include "Main.h"

#include <QAction>
#include <QListWidget>

using namespace glyphor;

UndoPart::UndoPart(TMainForm &window, const MainControls &c, const MainActions &a)
    : w(window), Undo_Font(a.Undo_Font), Redo_Font(a.Redo_Font), ListBoxDebug(c.ListBoxDebug)
{
}

void UndoPart::reset()
{
    undo.reset();
}

void UndoPart::takeInitialSnapshot()
{
    undo.Add2UndoInitial(w.document().ft);
    UpdateUndoButtons(false);
}

bool UndoPart::CharacterEdited() const
{
    return undo.CharacterEdited(w.document().ft, w.fontPanel().selected());
}

void UndoPart::Add2Undo(bool difference)
{
    undo.Add2Undo(w.document().ft, difference);
}

void UndoPart::UpdateUndoButtons(bool edited)
{
    const UndoButtonState state = ::UpdateUndoButtons(undo, edited);
    // Qt tells every button of an action even when its state stays; every press of the
    // pixel editor comes here.
    if (Undo_Font->isEnabled() != state.undo)
        Undo_Font->setEnabled(state.undo);
    if (Redo_Font->isEnabled() != state.redo)
        Redo_Font->setEnabled(state.redo);
}

void UndoPart::Add2UndoFullDifferenceScan()
{
    undo.fullDifferenceScan(w.document().ft);
    UpdateUndoButtons(false);
}

void UndoPart::Undo_FontExecute()
{
    undo.Undo(w.document().ft, w.fontPanel().selected());
    UpdateUndoButtons(CharacterEdited());
    w.refresh(Redraw::PixelEditor | Redraw::Panel | Redraw::View);
}

void UndoPart::Redo_FontExecute()
{
    if (!undo.Redo(w.document().ft))
        return;
    UpdateUndoButtons(CharacterEdited());
    w.refresh(Redraw::PixelEditor | Redraw::Panel | Redraw::View);
}

void UndoPart::DebugTimerTimer()
{
    ListBoxDebug->show();
    ListBoxDebug->clear();
    ListBoxDebug->addItem(QStringLiteral("undoindex:%1").arg(undo.index()));
    ListBoxDebug->addItem(QStringLiteral("undoflags:%1").arg(undo.flag(undo.index())));
    ListBoxDebug->addItem(QStringLiteral("charchanged:%1").arg(CharacterEdited() ? 1 : 0));
    for (int i = 0; i <= 10; ++i)
        ListBoxDebug->addItem(QStringLiteral("undobuffer(%1): %2").arg(i).arg(undo.flag(i)));
}
