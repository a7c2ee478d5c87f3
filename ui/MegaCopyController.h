#pragma once

#include "PointerState.h"
#include "View.h"

#include <QPoint>
#include <QString>

class ImageView;
class QPushButton;
class QToolButton;
class WindowServices;
struct MainControls;
struct Overlays;

namespace glyphor {
class EditorDocument;
}

enum class MegaCopyStep
{
    None,
    Selecting,
    Selected,
    Pasting
};

// The clipboard and Mega Copy mode: copying characters, blocks and typed
// text, and selecting and pasting blocks of cells over the font panel and the view. It owns
// the block's range, its target and its step; the mode itself is the document's, and the
// button and "Enter text" show it. It needs the document, the window's services and the
// frames' owner, through which it moves the frames that show the block.
class MegaCopyController
{
public:
    MegaCopyController(glyphor::EditorDocument &editor, WindowServices &window, const MainControls &c,
                 Overlays &frames);

    // Mega Copy mode is the editor document's; the button shows it.
    bool on() const;
    MegaCopyStep status() const { return currentStep; }
    const glyphor::InclusiveRect &range() const { return blockRange; }
    void setTarget(QPoint cell) { blockTarget = cell; }
    const QString &lastCopied() const { return lastCopiedText; }
    // Outside Mega Copy mode the selected character's cell is the range copied.
    void followSelection(int index);

    void onMegaCopyToggled(bool on);
    // After the mode changed: the button, "Enter text" and the frames follow it.
    void showMode();
    // A press in Mega Copy mode over the font panel or, with `inView`, over the view.
    void onBlockPress(bool inView, const PointerState &pointer, int column, int row, int x, int y);
    void panelMove(int x, int y);
    // False where the pointer left the view's cells or the block does not fit there.
    bool viewMove(int x, int y);
    void finishSelectionAt(int x, int y);
    void stepBackFromBlock();
    void onEscape();

    void onCopy();
    void copyBlock();
    void onEnterTextPressed(Qt::MouseButton button, const PointerState &pointer);
    void copyText(const QString &text, bool inverse);
    void onPaste();
    // False when a bad digit stopped the paste (its message was shown).
    bool pasteBlock(bool toView);
    enum class PreviewOutcome
    {
        Drawn,
        NotABlock,
        BadDigits
    };
    PreviewOutcome previewClipboard(const QString &text);

private:
    // The selection over the view with `inView`, else over the panel, to the cell under (x, y).
    void growSelection(bool inView, int x, int y);
    void updatePictures();

    glyphor::EditorDocument &editor;
    WindowServices &window;
    Overlays &frames;
    QToolButton *megaCopyButton;
    QPushButton *enterTextButton;
    ImageView *panelImage, *viewImage;
    MegaCopyStep currentStep = MegaCopyStep::None;
    glyphor::InclusiveRect blockRange{};
    QPoint blockTarget;
    QString lastCopiedText;
};
