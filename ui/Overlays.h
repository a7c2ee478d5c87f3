#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

class QPainter;

// A frame or preview lying over the font panel or the view, in that image's coordinates.
struct OverlayFrame
{
    QRect rect;
    bool visible = false;
};

// Everything drawn over the font panel and the view: the selection frames, the duplicate
// marker, the paste frames and the paste preview. The parts move them; the image views
// paint them.
struct Overlays
{
    OverlayFrame selectionFrame{QRect(-2, -2, 20, 20), true}; // the selection in the panel
    OverlayFrame duplicateFrame{QRect(-2, -2, 20, 20), false};
    OverlayFrame pasteFrame{QRect(24, -2, 20, 20), false}; // the paste frame in the panel
    OverlayFrame pastePreview{QRect(24, 48, 105, 105), false};
    OverlayFrame viewSelectionFrame{QRect(714 - 536, 8, 20, 20), false}; // the selection in the view
    OverlayFrame viewPasteFrame{QRect(740 - 536, 8, 20, 20), false}; // the hover or paste frame
    OverlayFrame viewPastePreview{QRect(560 - 536, 296, 105, 105), false};
    QImage previewPicture; // the picture of both previews

    void paintPanel(QPainter &painter) const;
    void paintView(QPainter &painter) const;
    // Where paintView paints.
    QRegion viewArea() const;
};

// The frame of a block whose top-left cell is (column, row).
QRect frameAround(int column, int row, QSize size);
