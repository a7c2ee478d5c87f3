#include "ImageView.h"

#include <QMouseEvent>
#include <QPainter>

ImageView::ImageView(QSize imageSize, int margin, QWidget *parent)
    : QWidget(parent), picture(imageSize, QImage::Format_RGB32), border(margin)
{
    picture.fill(Qt::black);
    setFixedSize(imageSize + QSize(2 * margin, 2 * margin));
    setMouseTracking(true);
    // Every pixel is painted by the view, so Qt never paints the window beneath it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageView::setControlsOverMargin(const QList<const QWidget *> &controls)
{
    QRegion covered;
    for (const QWidget *control : controls)
        covered += QRect(mapFromParent(control->pos()), control->size());
    marginUnderControls = covered & (QRegion(rect()) - imageArea());
    // The window syncs its paints on an update request: the mask follows the overlay
    // just before.
    window()->installEventFilter(this);
    keepMaskInStep();
}

void ImageView::keepMaskInStep()
{
    QRegion leftToWindow = marginUnderControls;
    if (overlayArea)
        leftToWindow -= overlayArea().translated(border, border);
    const QRegion shown = QRegion(rect()) - leftToWindow;
    if (shown != mask())
        setMask(shown);
}

bool ImageView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest && !marginUnderControls.isEmpty())
        keepMaskInStep();
    return QWidget::eventFilter(watched, event);
}

void ImageView::placeImageAt(QPoint imageTopLeft)
{
    move(imageTopLeft - QPoint(border, border));
}

QPoint ImageView::toImage(const QPointF &p) const
{
    return QPoint(qFloor(p.x()), qFloor(p.y())) - QPoint(border, border);
}

void ImageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect image = imageArea();
    if (border > 0) {
        // Where the mask cuts the view's region Qt fills and copies span by span; clipped
        // to one rectangle at a time it copies the image a line at a time.
        painter.setClipRect(image);
        painter.drawImage(image.topLeft(), picture);
        // The margin shows the window's own colour, and the frames that reach past the image.
        const QBrush window = palette().window();
        for (const QRect &strip : event->region() - image) {
            painter.setClipRect(strip);
            painter.fillRect(strip, window);
        }
        painter.setClipping(false);
    } else {
        painter.drawImage(0, 0, picture);
    }
    if (paintOverlay) {
        painter.translate(image.topLeft());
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
