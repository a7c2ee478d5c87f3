#include "ImageView.h"

#include <QMouseEvent>
#include <QPainter>

// A view with a margin is painted in pieces, each a child of its own: the image and the
// four strips of the margin. Qt paints a piece whose region is a plain rectangle without
// cutting it into spans, the image with a straight copy, where one region around the
// image, cut by the controls around it, is cut into spans on every line. Not opaque, so
// that every paint of the view paints them too.
class ImageView::Piece : public QWidget
{
public:
    Piece(ImageView *view, const QRect &area) : QWidget(view), view(view)
    {
        setGeometry(area);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        view->paintPiece(painter, geometry());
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
    // Every pixel is painted by the view or its pieces, so Qt never paints the window
    // beneath it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (margin == 0)
        return;
    const QRect image = imageArea();
    new Piece(this, image);
    new Piece(this, QRect(0, 0, width(), margin));
    new Piece(this, QRect(0, image.bottom() + 1, width(), margin));
    new Piece(this, QRect(0, margin, margin, image.height()));
    new Piece(this, QRect(image.right() + 1, margin, margin, image.height()));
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

void ImageView::paintPiece(QPainter &painter, const QRect &area) const
{
    const QRect image = imageArea();
    // The margin shows the window's own colour, and the frames that reach past the image.
    if (area == image)
        painter.drawImage(0, 0, picture);
    else
        painter.fillRect(QRect(QPoint(0, 0), area.size()), palette().window());
    if (paintOverlay) {
        painter.translate(image.topLeft() - area.topLeft());
        paintOverlay(painter);
    }
}

void ImageView::paintEvent(QPaintEvent *)
{
    // With a margin the pieces cover the whole view.
    if (border > 0)
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
    if (paintOverlay)
        paintOverlay(painter);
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
