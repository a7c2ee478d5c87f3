#pragma once

#include "ClipboardBlock.h"
#include "Palette.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <initializer_list>

class QPainter;

// A frame or preview lying over the font panel or the view, in that image's coordinates.
struct OverlayFrame
{
    QRect rect;
    bool visible = false;
};

// The frame of a block whose top-left cell is (column, row).
QRect frameAround(int column, int row, QSize size);

// Everything drawn over the font panel and the view, in one place: the selection frames,
// the duplicate marker, the paste frames and the paste preview, and the hover frame. The
// parts move them through it; the image views paint them. A frame is placed by its cell, so
// the pictures' places in the window never enter here; one that is not shown keeps its
// size for the next time.
struct Overlays
{
    OverlayFrame selectionFrame{frameAround(0, 0, QSize(20, 20)), true}; // the selection in the panel
    OverlayFrame duplicateFrame{frameAround(0, 0, QSize(20, 20)), false};
    OverlayFrame pasteFrame{frameAround(0, 0, QSize(20, 20)), false}; // the paste frame in the panel
    OverlayFrame pastePreview{QRect(0, 0, 16, 16), false};
    OverlayFrame viewSelectionFrame{frameAround(0, 0, QSize(20, 20)), false}; // the selection in the view
    OverlayFrame viewPasteFrame{frameAround(0, 0, QSize(20, 20)), false}; // the hover or paste frame
    OverlayFrame viewPastePreview{QRect(0, 0, 16, 16), false};
    QImage previewPicture; // the picture of both previews

    // The selected character's frame, and the duplicate marker, over a panel cell.
    void showSelectionAt(int panelCell);
    void showDuplicateAt(int panelCell);
    void hideDuplicate() { duplicateFrame.visible = false; }
    // The frame that follows the pointer over the view's cells.
    void hoverViewCell(int column, int row);
    // The frames that follow the pointer over the panel, or over the view, go.
    void hidePanelPaste() { pasteFrame.visible = pastePreview.visible = false; }
    void hideViewPaste() { viewPasteFrame.visible = viewPastePreview.visible = false; }

    // Mega Copy mode's frames, over the view with `inView`, else over the panel. A block's
    // selection starts at one cell, the other picture's selection hidden, and grows to
    // `columns` x `rows` cells (at least one each way).
    void startBlockSelection(bool inView, int column, int row);
    void growBlockSelection(bool inView, int columns, int rows);
    // Out of sight rather than hidden, as the block still belongs to them.
    void moveSelectionsOutOfSight();
    void hideSelections() { selectionFrame.visible = viewSelectionFrame.visible = false; }
    // The picture of both paste previews, drawn from a block; on success the paste frames
    // take the block's size. A bad digit stops the drawing with the conversion's message.
    bool drawPastePreview(const glyphor::ClipboardBlock &block,
                          const glyphor::RegisterColours &colours, bool textMode, QString *error);
    // The paste frame and preview over a cell; the other picture's go.
    void showPasteAt(bool inView, int column, int row);
    // Back to single characters: the selection frame over the panel, one cell large.
    void endBlocks();

    void paintPanel(QPainter &painter) const;
    void paintView(QPainter &painter) const;
    // Where paintView paints.
    QRegion viewArea() const;
    // Where paintPanel paints.
    QRegion panelArea() const;

private:
    // Where one picture's frames and paste preview lie.
    QRegion areaOf(std::initializer_list<const OverlayFrame *> framesOfPicture,
                   const OverlayFrame &preview) const;
};
