#pragma once

#include "UndoRing.h"

class QAction;
class QListWidget;
class TMainForm;
struct MainActions;
struct MainControls;

// Undo and redo of font changes: the ring of snapshots, the two buttons, and the hidden
// diagnostic list.
class UndoPart
{
public:
    UndoPart(TMainForm &window, const MainControls &c, const MainActions &a);

    const glyphor::UndoRing &ring() const { return undo; }
    void reset();
    // The start-up snapshot.
    void takeInitialSnapshot();

    bool CharacterEdited() const;
    void Add2Undo(bool difference);
    void Add2UndoFullDifferenceScan();
    void UpdateUndoButtons(bool edited);
    void Undo_FontExecute();
    void Redo_FontExecute();
    void DebugTimerTimer();

private:
    TMainForm &w;
    glyphor::UndoRing undo;
    QAction *Undo_Font, *Redo_Font;
    QListWidget *ListBoxDebug;
};
