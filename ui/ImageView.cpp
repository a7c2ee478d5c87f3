#include "ImageView.h"

#include "PixelDoubling.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

ImageView::ImageView(QSize pictureSize, int margin, QWidget *parent, int pixelSize)
    : QWidget(parent), picture(pictureSize, QImage::Format_RGB32), border(margin), scale(pixelSize)
{
    Q_ASSERT(pixelSize == 1 || pixelSize == 2);
    picture.fill(Qt::black);
    setFixedSize(shownSize() + QSize(2 * margin, 2 * margin));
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
    setMaskFor(overlayArea ? overlayArea() : QRegion());
}

void ImageView::keepMaskInStep()
{
    // Asked before every paint of the window; the frames seldom move between two.
    const QRegion overlay = overlayArea ? overlayArea() : QRegion();
    if (overlay != maskOverlay)
        setMaskFor(overlay);
}

void ImageView::setMaskFor(const QRegion &overlay)
{
    maskOverlay = overlay;
    const QRegion shown = QRegion(rect()) - (marginUnderControls - overlay.translated(border, border));
    if (shown != mask())
        setMask(shown);
}

bool ImageView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest && !marginUnderControls.isEmpty())
        keepMaskInStep();
    return QWidget::eventFilter(watched, event);
}

void ImageView::showChanged(const QRect &shownArea)
{
    update(shownArea.translated(border, border));
}

void ImageView::showOverlayMoved()
{
    // Most changes leave the frames where they were painted.
    const QRegion now = overlayArea ? overlayArea() : QRegion();
    if (now != paintedOverlay)
        update((paintedOverlay + now).translated(border, border));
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

QImage ImageView::shownImage() const
{
    if (scale == 1)
        return picture;
    QImage shown(shownSize(), picture.format());
    for (int y = 0; y < shown.height(); ++y)
        doublePixels(reinterpret_cast<quint32 *>(shown.scanLine(y)),
                     reinterpret_cast<const quint32 *>(picture.constScanLine(y / 2)), picture.width());
    return shown;
}

void ImageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (scale == 1 || !paintDoubledIntoStore(painter, event->region()))
        paintThroughPainter(painter, event->region());
    if (paintOverlay) {
        painter.translate(imageArea().topLeft());
        paintOverlay(painter);
    }
    if (overlayArea)
        paintedOverlay = overlayArea();
}

void ImageView::paintThroughPainter(QPainter &painter, const QRegion &region)
{
    const QRect image = imageArea();
    const auto drawPicture = [&] {
        if (scale == 1)
            painter.drawImage(image.topLeft(), picture);
        else
            painter.drawImage(image, picture);
    };
    if (border == 0) {
        drawPicture();
        return;
    }
    // Where the mask cuts the view's region Qt fills and copies span by span; clipped to one
    // rectangle at a time it copies the image a line at a time.
    painter.setClipRect(image);
    drawPicture();
    // The margin shows the window's own colour, and the frames that reach past the image.
    const QBrush window = palette().window();
    for (const QRect &strip : region - image) {
        painter.setClipRect(strip);
        painter.fillRect(strip, window);
    }
    painter.setClipping(false);
}

// A doubled picture drawn through QPainter is scaled pixel by pixel, at several times the
// cost of a copy. Where the window's backing store is a plain unscaled image in a 32-bit
// format, the region is written into it directly, each line doubled: then painting costs
// about what a copy of the shown bytes does. Anywhere else QPainter draws it.
bool ImageView::paintDoubledIntoStore(QPainter &painter, const QRegion &region)
{
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return false;
    QImage &store = *static_cast<QImage *>(engine->paintDevice());
    const QTransform toStore = painter.deviceTransform();
    const QPoint offset(qRound(toStore.dx()), qRound(toStore.dy()));
    if ((store.format() != QImage::Format_RGB32 &&
         store.format() != QImage::Format_ARGB32_Premultiplied) ||
        store.devicePixelRatio() != 1 || !store.isDetached() ||
        toStore.type() > QTransform::TxTranslate || QPointF(offset) != QPointF(toStore.dx(), toStore.dy()))
        return false;

    const QRect image = imageArea();
    const quint32 window = palette().window().color().rgba();
    const QRect inStore = QRect(-offset, store.size()) & rect();
    uchar *const storeBits = store.bits();
    const qsizetype storeStride = store.bytesPerLine();
    const uchar *const pictureBits = picture.constBits();
    const qsizetype pictureStride = picture.bytesPerLine();
    for (const QRect &area : region) {
        const QRect r = area & inStore;
        if (r.isEmpty())
            continue;
        // The same columns in every line of the rectangle: margin, image, margin. In the
        // shown image's coordinates, picture pixel i covers 2i and 2i + 1.
        const int end = r.right() + 1;
        const int imageStart = std::clamp(image.left(), r.left(), end);
        const int imageEnd = std::clamp(image.right() + 1, imageStart, end);
        const int first = imageStart - image.left(), stop = imageEnd - image.left();
        const bool oddStart = first % 2 == 1;
        const int pairs = (stop - first - int(oddStart)) / 2;
        const bool oddEnd = first + int(oddStart) + 2 * pairs < stop;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto *line = reinterpret_cast<quint32 *>(storeBits + (y + offset.y()) * storeStride) +
                         offset.x();
            if (y < image.top() || y > image.bottom()) {
                std::fill(line + r.left(), line + end, window);
                continue;
            }
            std::fill(line + r.left(), line + imageStart, window);
            std::fill(line + imageEnd, line + end, window);
            if (first == stop)
                continue;
            const auto *from = reinterpret_cast<const quint32 *>(
                pictureBits + (y - image.top()) / 2 * pictureStride);
            quint32 *to = line + image.left();
            int x = first;
            if (oddStart) {
                to[x] = from[x / 2];
                ++x;
            }
            doublePixels(to + x, from + x / 2, pairs);
            if (oddEnd)
                to[stop - 1] = from[(stop - 1) / 2];
        }
    }
    return true;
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
