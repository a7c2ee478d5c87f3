#include "Overlays.h"

#include <QPainter>

namespace {

// A frame drawn inside its rectangle, combined with the pixels beneath so it shows on
// every colour.
void drawFrame(QPainter &painter, const TOverlay &frame, const QPen &pen,
               const QBrush &brush = Qt::NoBrush)
{
    if (!frame.visible)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.drawRect(QRectF(frame.rect).adjusted(1, 1, -1, -1));
    painter.restore();
}

QPen framePen(QColor color, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(color, 2, style, Qt::SquareCap, Qt::MiterJoin);
}

} // namespace

QRect FrameAround(int column, int row, QSize size)
{
    return QRect(QPoint(16 * column - 2, 16 * row - 2), size);
}

void Overlays::paintPanel(QPainter &painter) const
{
    drawFrame(painter, Shape1, framePen(Qt::red));
    drawFrame(painter, ShapeDupes, framePen(QColor(0, 255, 0), Qt::DotLine),
              QBrush(QColor(0, 255, 0), Qt::DiagCrossPattern));
    if (ImageMegacopy.visible)
        painter.drawImage(ImageMegacopy.rect.topLeft(), megaCopyPicture);
    drawFrame(painter, Shape2, framePen(Qt::blue));
}

void Overlays::paintView(QPainter &painter) const
{
    drawFrame(painter, Shape1v, framePen(Qt::red));
    if (ImageMegaCopyV.visible)
        painter.drawImage(ImageMegaCopyV.rect.topLeft(), megaCopyPicture);
    drawFrame(painter, Shape2v, framePen(Qt::blue));
}
