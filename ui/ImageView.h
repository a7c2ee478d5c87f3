#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QPainter;

// A picture the editor paints pixel by pixel, shown unscaled or each pixel 2 x 2, with
// optional overlays (frames, previews) painted over it and mouse events reported in the
// coordinates of the shown image. A margin around the image lets frames reach past its
// edges, as frames around border cells do; presses there arrive with coordinates just
// outside the image.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    struct Press
    {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButtons buttons; // held, including the pressed one
        bool doubleClick;
        QPoint pos;
    };

    // `pictureSize` is the picture's own; it shows `pixelSize` (1 or 2) times as large.
    ImageView(QSize pictureSize, int margin, QWidget *parent, int pixelSize = 1);

    // The picture the owner draws, in its own pixels.
    QImage &image() { return picture; }
    const QImage &image() const { return picture; }
    // The picture as the window shows it, each pixel `pixelSize` times as wide and high.
    QImage shownImage() const;
    QSize shownSize() const { return picture.size() * scale; }
    int margin() const { return border; }
    // Repaints a part of the shown image whose picture changed, in the shown image's
    // coordinates.
    void showChanged(const QRect &shownArea);
    // Repaints where the overlay was last painted and where overlayArea says it is now.
    void showOverlayMoved();
    // Places the widget so that the image's top-left lands at `imageTopLeft` of the parent.
    void placeImageAt(QPoint imageTopLeft);
    QPoint imageTopLeft() const { return pos() + QPoint(border, border); }
    // Sibling controls that lie over the margin and are not opaque: Qt would paint them
    // again with every paint of the view. Where no overlay reaches under them, the view
    // leaves that part of the margin to the window, which shows the same colour there.
    void setControlsOverMargin(const QList<const QWidget *> &controls);

    std::function<void(const Press &)> onPress;
    std::function<void(Qt::KeyboardModifiers, Qt::MouseButtons, QPoint)> onMove;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, Qt::MouseButtons, QPoint)> onRelease;
    std::function<void()> onLeave;
    // Paints over the image, in image coordinates.
    std::function<void(QPainter &)> paintOverlay;
    // Where paintOverlay paints what moves without the picture changing, in image
    // coordinates; showOverlayMoved repaints it.
    std::function<QRegion()> overlayArea;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *) override;

private:
    QRect imageArea() const { return QRect(QPoint(border, border), shownSize()); }
    bool paintDoubledIntoStore(QPainter &painter, const QRegion &region);
    void paintThroughPainter(QPainter &painter, const QRegion &region);
    void keepMaskInStep();
    void setMaskFor(const QRegion &overlay);
    QPoint toImage(const QPointF &p) const;
    QImage picture;
    int border;
    int scale;
    QRegion marginUnderControls;
    // The overlay area as last painted.
    QRegion paintedOverlay;
    // The overlay area the mask was last set for.
    QRegion maskOverlay;
};
