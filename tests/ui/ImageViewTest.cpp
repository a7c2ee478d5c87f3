// A picture shown 2 x 2 paints the same pixels whether it is written straight into an
// image it paints on or drawn through QPainter: every pixel doubled, the margin in the
// window's colour, and nothing outside the region asked for.
#include "ImageView.h"

#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr int Margin = 2;
constexpr QRgb Untouched = 0xFF123456;

// Odd width and height, and a different colour at every pixel.
QImage picture()
{
    QImage p(9, 5, QImage::Format_RGB32);
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            p.setPixel(x, y, qRgb(x * 27, y * 50, (x * 5 + y * 3) * 7));
    return p;
}

// What the view shows at a point of itself, margin included.
QRgb shownAt(const ImageView &view, QPoint at)
{
    const QPoint inImage = at - QPoint(Margin, Margin);
    if (!QRect(QPoint(), view.shownSize()).contains(inImage))
        return view.palette().window().color().rgba();
    return view.image().pixel(inImage.x() / 2, inImage.y() / 2);
}

struct Case
{
    const char *name;
    QImage::Format format; // the first two are written directly, the others through QPainter
    QRect region;          // in the view's coordinates
};

} // namespace

TEST(ImageView, DoubledPicturePaintsTheSamePixelsOnEveryKindOfImage)
{
    QWidget window;
    ImageView view(QSize(9, 5), Margin, &window, 2);
    view.image() = picture();
    ASSERT_EQ(view.size(), QSize(18 + 2 * Margin, 10 + 2 * Margin));

    const QRect whole = view.rect();
    const Case cases[] = {
        {"whole, RGB32", QImage::Format_RGB32, whole},
        {"whole, premultiplied", QImage::Format_ARGB32_Premultiplied, whole},
        {"whole, ARGB32", QImage::Format_ARGB32, whole},
        {"whole, 24 bits", QImage::Format_RGB888, whole},
        // Starting and ending halfway through a doubled pixel.
        {"odd columns, RGB32", QImage::Format_RGB32, QRect(5, 3, 9, 7)},
        {"odd columns, ARGB32", QImage::Format_ARGB32, QRect(5, 3, 9, 7)},
        {"margin and image, RGB32", QImage::Format_RGB32, QRect(0, 8, 7, 6)},
        {"margin alone, RGB32", QImage::Format_RGB32, QRect(20, 0, 2, 14)},
        {"margin alone at an odd column, RGB32", QImage::Format_RGB32, QRect(21, 0, 1, 14)},
    };
    for (const Case &c : cases) {
        // The region's corner lands at (1, 1) of the target.
        QImage target(view.size() + QSize(3, 1), c.format);
        target.fill(Untouched);
        view.render(&target, QPoint(1, 1), QRegion(c.region), {});
        for (int y = 0; y < target.height(); ++y) {
            for (int x = 0; x < target.width(); ++x) {
                const QPoint inView = QPoint(x - 1, y - 1) + c.region.topLeft();
                const QRgb expected = c.region.contains(inView) ? shownAt(view, inView) : Untouched;
                ASSERT_EQ(target.pixel(x, y), expected) << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(ImageView, ShownImageDoublesEveryPixel)
{
    QWidget window;
    ImageView doubled(QSize(9, 5), 0, &window, 2);
    doubled.image() = picture();
    const QImage shown = doubled.shownImage();
    ASSERT_EQ(shown.size(), QSize(18, 10));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), doubled.image().pixel(x / 2, y / 2)) << x << "," << y;

    ImageView plain(QSize(9, 5), 0, &window);
    plain.image() = picture();
    EXPECT_EQ(plain.shownImage(), picture());
}
