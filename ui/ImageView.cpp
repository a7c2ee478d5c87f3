/*
 * Shows an image inside an optional margin and passes mouse events on to whichever callbacks are
 * set. The owner paints straight into image() and then calls update() to make the result visible.
 */
#include "ImageView.h"

#include <QMouseEvent>
#include <QPainter>

ImageView::ImageView(QSize imageSize, int margin, QWidget *parent)
    : QWidget(parent), picture(imageSize, QImage::Format_RGB32), border(margin)
{
    picture.fill(Qt::black);
    setFixedSize(imageSize + QSize(2 * margin, 2 * margin));
    setMouseTracking(true);
    // Without a margin the image covers the whole widget, so Qt can skip the background; with one,
    // the margin still needs it.
    setAttribute(Qt::WA_OpaquePaintEvent, margin == 0);
}

void ImageView::placeImageAt(QPoint imageTopLeft)
{
    move(imageTopLeft - QPoint(border, border));
}

QPoint ImageView::toImage(const QPointF &p) const
{
    // Rounding down matters in the margin: -0.5 has to become -1, where truncation would give 0, a
    // pixel of the image.
    return QPoint(qFloor(p.x()), qFloor(p.y())) - QPoint(border, border);
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(border, border), picture);
    if (paintOverlay) {
        painter.translate(border, border);
        paintOverlay(painter);
    }
}

void ImageView::mousePressEvent(QMouseEvent *event)
{
    if (onPress)
        onPress({event->button(), event->modifiers(), event->buttons(), false,
                 toImage(event->position())});
}

void ImageView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (onPress)
        onPress({event->button(), event->modifiers(), event->buttons(), true,
                 toImage(event->position())});
}

void ImageView::mouseMoveEvent(QMouseEvent *event)
{
    if (onMove)
        onMove(event->modifiers(), event->buttons(), toImage(event->position()));
}

void ImageView::mouseReleaseEvent(QMouseEvent *event)
{
    if (onRelease)
        onRelease(event->button(), event->modifiers(), event->buttons(),
                  toImage(event->position()));
}

void ImageView::leaveEvent(QEvent *)
{
    if (onLeave)
        onLeave();
}
