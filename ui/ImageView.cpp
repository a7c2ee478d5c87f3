#include "ImageView.h"

#include <QMouseEvent>
#include <QPainter>

// The image of a view with a margin, as a child of its own: Qt paints a child whose
// region is a plain rectangle with a straight copy of the image, where the margin's
// region, cut by the controls around it, would make it copy span by span. Not opaque,
// so that every paint of the view paints it too.
class ImageView::Surface : public QWidget
{
public:
    explicit Surface(ImageView *view) : QWidget(view), view(view)
    {
        setGeometry(view->imageArea());
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        view->paintImage(painter);
    }

private:
    ImageView *view;
};

ImageView::ImageView(QSize imageSize, int margin, QWidget *parent)
    : QWidget(parent), picture(imageSize, QImage::Format_RGB32), border(margin)
{
    picture.fill(Qt::black);
    setFixedSize(imageSize + QSize(2 * margin, 2 * margin));
    setMouseTracking(true);
    // The margin is painted here, so Qt never paints the window beneath the view first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (margin > 0)
        new Surface(this);
}

void ImageView::placeImageAt(QPoint imageTopLeft)
{
    move(imageTopLeft - QPoint(border, border));
}

QPoint ImageView::toImage(const QPointF &p) const
{
    return QPoint(qFloor(p.x()), qFloor(p.y())) - QPoint(border, border);
}

void ImageView::paintImage(QPainter &painter) const
{
    painter.drawImage(0, 0, picture);
    if (paintOverlay)
        paintOverlay(painter);
}

void ImageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (border == 0) {
        paintImage(painter);
        return;
    }
    // The margin shows the window's own colour, and the frames that reach past the image.
    painter.setClipRegion(event->region() - imageArea());
    painter.fillRect(rect(), palette().window());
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
