#pragma once

class QAction;
class QListWidget;
struct MainActions;
struct MainControls;

namespace glyphor {
class EditorDocument;
}

// The undo and redo buttons, and the hidden diagnostic list of the undo ring. They only show
// the document's undo ring, which they read.
class UndoButtons
{
public:
    UndoButtons(const glyphor::EditorDocument &editor, const MainControls &c, const MainActions &a);

    // The buttons follow the undo ring and the pending edit.
    void showAvailability();
    void showDebugList();

private:
    const glyphor::EditorDocument &editor;
    QAction *undo, *redo;
    QListWidget *undoDebugList;
};
