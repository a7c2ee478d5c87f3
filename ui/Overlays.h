#pragma once

#include <QImage>
#include <QRect>

class QPainter;

// A frame or preview lying over the font panel or the view, in that image's coordinates.
struct TOverlay
{
    QRect rect;
    bool visible = false;
};

// Everything drawn over the font panel and the view: the selection frames, the duplicate
// marker, the paste frames and the paste preview. The parts move them; the image views
// paint them.
struct Overlays
{
    TOverlay Shape1{QRect(-2, -2, 20, 20), true}; // the selection in the panel
    TOverlay ShapeDupes{QRect(-2, -2, 20, 20), false};
    TOverlay Shape2{QRect(24, -2, 20, 20), false}; // the paste frame in the panel
    TOverlay ImageMegacopy{QRect(24, 48, 105, 105), false};
    TOverlay Shape1v{QRect(714 - 536, 8, 20, 20), false}; // the selection in the view
    TOverlay Shape2v{QRect(740 - 536, 8, 20, 20), false}; // the hover or paste frame
    TOverlay ImageMegaCopyV{QRect(560 - 536, 296, 105, 105), false};
    QImage megaCopyPicture; // the picture of both previews

    void paintPanel(QPainter &painter) const;
    void paintView(QPainter &painter) const;
};

// The frame of a block whose top-left cell is (column, row).
QRect FrameAround(int column, int row, QSize size);
