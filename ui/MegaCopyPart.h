#pragma once

#include "ShiftState.h"
#include "View.h"

#include <QPoint>
#include <QString>

#include <functional>

class ImageView;
class QPushButton;
class QToolButton;
class WindowServices;
struct MainControls;
struct Overlays;
struct TOverlay;

namespace glyphor {
class EditorDocument;
}

enum class TMegaCopyStatus
{
    None,
    Selecting,
    Selected,
    Pasting
};

// The clipboard and block copy mode ("Mega Copy"): copying characters, blocks and typed
// text, and selecting and pasting blocks of cells over the font panel and the view. It owns
// the block's range, its target and the frames that show them.
class MegaCopyPart
{
public:
    MegaCopyPart(glyphor::EditorDocument &editor, WindowServices &window, const MainControls &c,
                 Overlays &frames);

    // Told when block copy mode is switched on (true) or off, after this part's own changes.
    std::function<void(bool on)> modeChanged;

    bool on() const;
    TMegaCopyStatus status() const { return megaCopyStatus; }
    const glyphor::TRect &range() const { return copyRange; }
    void setTarget(QPoint cell) { copyTarget = cell; }
    const QString &lastCopied() const { return clipboardLocal; }
    // Outside block copy mode the selected character's cell is the range copied.
    void followSelection(int index);

    void SpeedButtonMegaCopyClick();
    // A press in block copy mode over the font panel or, with `inView`, over the view.
    void megaCopyPress(bool inView, const TShiftState &shift, int column, int row, int x, int y);
    void panelMove(int x, int y);
    // False where the pointer left the view's cells or the block does not fit there.
    bool viewMove(int x, int y);
    void finishSelectionAt(int x, int y);
    void ResetMegaCopyStatus();
    void EscapePressedExecute();

    void Clipboard_copyExecute();
    void Clipboard_copyBlock();
    void b_enterTextMouseDown(Qt::MouseButton button, const TShiftState &shift);
    void Clipboard_copyText(const QString &text, bool inverse);
    void b_pstClick();
    // False when a bad digit stopped the paste (its message was shown).
    bool Clipboard_pasteBlock(bool toView);
    enum class TPreview
    {
        Drawn,
        NotABlock,
        BadDigits
    };
    TPreview RevalidateClipboard();

private:
    void growSelectionFrame(TOverlay &frame, int x, int y);
    void updatePictures();

    glyphor::EditorDocument &editor;
    WindowServices &window;
    Overlays &frames;
    QToolButton *SpeedButtonMegaCopy;
    QPushButton *b_enterText;
    ImageView *I_fn, *i_view;
    TMegaCopyStatus megaCopyStatus = TMegaCopyStatus::None;
    glyphor::TRect copyRange{};
    QPoint copyTarget;
    QString clipboardLocal;
};
