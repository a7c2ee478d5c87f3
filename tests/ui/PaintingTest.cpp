// What the window shows of the font panel and the view after the paints that follow each
// step: the image, the frames over it and the margin they reach into, exactly as one
// painter draws them on the window's colour, with the controls that lie above drawn over
// them (where they let the pixels beneath show, a frame shows too).
#include "support/EditorFixture.h"

#include "FontPanel.h"

#include <QBackingStore>
#include <QPainter>

#include <functional>

using namespace glyphor;

namespace {

using PaintOverlays = void (Overlays::*)(QPainter &) const;

QImage drawnAtOnce(const MainWindow &e, ImageView *view, PaintOverlays paintOverlays)
{
    QImage expected(view->size(), QImage::Format_RGB32);
    expected.fill(e.palette().window().color());
    QPainter painter(&expected);
    painter.translate(view->margin(), view->margin());
    painter.drawImage(0, 0, view->shownImage());
    (e.overlays().*paintOverlays)(painter);
    painter.resetTransform();
    const QObjectList &siblings = e.children();
    for (qsizetype i = siblings.indexOf(view) + 1; i < siblings.size(); ++i) {
        auto *above = qobject_cast<QWidget *>(siblings[i]);
        if (above && above->isVisible() && above->geometry().intersects(view->geometry()))
            above->render(&painter, above->pos() - view->pos(), QRegion(), QWidget::DrawChildren);
    }
    return expected;
}

// The first pixel where the window shows something else, or an empty text.
std::string firstDifference(MainWindow &e, ImageView *view, PaintOverlays paintOverlays)
{
    QApplication::processEvents();
    const auto *store = static_cast<const QImage *>(e.backingStore()->paintDevice());
    const QImage expected = drawnAtOnce(e, view, paintOverlays);
    const QRect shown = view->geometry() & e.rect();
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        for (int x = shown.left(); x <= shown.right(); ++x) {
            const QPoint at = QPoint(x, y) - view->pos();
            if ((store->pixel(x, y) | 0xFF000000) != expected.pixel(at))
                return QStringLiteral("window pixel %1,%2").arg(x).arg(y).toStdString();
        }
    }
    return {};
}

struct Step
{
    const char *name;
    std::function<void(MainWindow &)> run;
};

} // namespace

class Painting : public EditorTest
{
};

TEST_F(Painting, WindowShowsImagesFramesAndMarginsAfterEveryStep)
{
    MainWindow &e = start();
    auto hoverView = [](QPoint p) {
        return [p](MainWindow &w) {
            QTest::mouseMove(viewImage(w),
                             p + QPoint(viewImage(w)->margin(), viewImage(w)->margin()));
        };
    };
    const Step steps[] = {
        {"start, about picture shown", [](MainWindow &) {}},
        {"about picture hidden", [](MainWindow &w) { aboutButton(w)->click(); }},
        // Below a bottom-row cell, between two buttons, the frame reaches into the margin;
        // under the corner of a button it shows where the button lets it.
        {"hover frame at the bottom edge", hoverView(QPoint(5 * 16 + 3, 25 * 16 + 3))},
        {"hover frame under a button", hoverView(QPoint(31 * 16 + 3, 25 * 16 + 3))},
        {"hover frame at the left edge", hoverView(QPoint(3, 12 * 16 + 3))},
        {"hover frame inside", hoverView(QPoint(20 * 16 + 3, 6 * 16 + 3))},
        {"last character selected", [](MainWindow &w) { w.editor().select(511); }},
        {"first character selected", [](MainWindow &w) { w.editor().select(0); }},
        {"a character placed", [](MainWindow &w) { w.editor().placeSelectedCharacter(3, 3); }},
        {"a pixel painted in the space the view shows",
         [](MainWindow &w) { w.editor().paintPixel(2, 3, PaintButton::Left, true, 2); }},
        {"a pixel painted in a character shown in a few cells",
         [](MainWindow &w) {
             w.editor().select(0x33);
             w.editor().paintPixel(5, 6, PaintButton::Left, true, 2);
         }},
        {"two characters cleared, each the other's copy",
         [](MainWindow &w) {
             for (const int index : {66, 65}) {
                 w.editor().select(index);
                 w.editor().transform(Transform::Clear);
             }
         }},
        {"DUP checked", [](MainWindow &w) { duplicatesBox(w)->click(); }},
        {"the duplicate marker shown", [](MainWindow &) { QTest::qWait(150); }},
        {"the duplicate marker stepped", [](MainWindow &) { QTest::qWait(100); }},
        {"DUP unchecked", [](MainWindow &w) { duplicatesBox(w)->click(); }},
        {"Mega Copy mode", [](MainWindow &w) { megaCopyButton(w)->click(); }},
        {"a block of the view selected",
         [](MainWindow &w) {
             press(viewImage(w), QPoint(3 * 16 + 3, 2 * 16 + 3));
             moveWithButton(viewImage(w), QPoint(5 * 16 + 3, 3 * 16 + 3), Qt::LeftButton);
             release(viewImage(w), QPoint(5 * 16 + 3, 3 * 16 + 3));
         }},
        {"the block copied", [this](MainWindow &) { key(Qt::Key_C, Qt::ControlModifier); }},
        {"its paste preview over the view", hoverView(QPoint(20 * 16 + 3, 10 * 16 + 3))},
        {"the preview moved", hoverView(QPoint(21 * 16 + 3, 12 * 16 + 3))},
        {"Mega Copy mode left", [](MainWindow &w) { megaCopyButton(w)->click(); }},
        {"forty columns", [](MainWindow &w) { w.editor().setFortyColumns(true); }},
        {"hover frame at the right edge", hoverView(QPoint(39 * 16 + 3, 12 * 16 + 3))},
    };
    for (const Step &step : steps) {
        step.run(e);
        EXPECT_EQ(firstDifference(e, panelImage(e), &Overlays::paintPanel), "") << step.name;
        EXPECT_EQ(firstDifference(e, viewImage(e), &Overlays::paintView), "") << step.name;
    }
}

// What changes is painted, and nothing else: the rest of the view keeps whatever the
// window's backing store held.
TEST_F(Painting, OnlyWhatChangedIsPaintedAgain)
{
    MainWindow &e = start();
    aboutButton(e)->click();
    ImageView *view = viewImage(e);
    const auto hover = [&](int column, int row) {
        QTest::mouseMove(view, QPoint(column * 16 + 3 + view->margin(), row * 16 + 3 + view->margin()));
        QApplication::processEvents();
    };
    auto *store = static_cast<QImage *>(e.backingStore()->paintDevice());
    const QRgb marker = qRgb(0x12, 0x34, 0x56);
    const auto markView = [&] {
        QApplication::processEvents();
        QPainter(store).fillRect(QRect(view->imageTopLeft(), view->shownSize()) & e.rect(), marker);
    };
    const auto markedAt = [&](int column, int row) {
        const QPoint at = view->imageTopLeft() + QPoint(column * 16 + 8, row * 16 + 8);
        return (store->pixel(at) & 0xFFFFFF) == (marker & 0xFFFFFF);
    };

    auto *panel = panelImage(e);
    const auto markPanel = [&] {
        QApplication::processEvents();
        QPainter(store).fillRect(QRect(panel->imageTopLeft(), panel->shownSize()), marker);
    };
    const auto panelMarkedAt = [&](int cell, QPoint inCell) {
        const QPoint at = panel->imageTopLeft() + cellCorner(cell) + inCell;
        return (store->pixel(at) & 0xFFFFFF) == (marker & 0xFFFFFF);
    };
    markPanel();
    e.editor().select(5);
    QApplication::processEvents();
    EXPECT_FALSE(panelMarkedAt(0, QPoint(0, 0))) << "where the selection frame was";
    EXPECT_FALSE(panelMarkedAt(5, QPoint(0, 0))) << "where the selection frame is";
    EXPECT_TRUE(panelMarkedAt(200, QPoint(8, 8))) << "far from both";
    markPanel();
    e.editor().paintPixel(3, 4, PaintButton::Left, true, 2);
    QApplication::processEvents();
    // The selection frame's cell is repainted with the frame; the inverse cell has none.
    EXPECT_FALSE(panelMarkedAt(5 + 128, QPoint(6, 8))) << "the painted pixel, inverse";
    EXPECT_TRUE(panelMarkedAt(5 + 128, QPoint(12, 2))) << "the rest of the inverse cell";
    EXPECT_TRUE(panelMarkedAt(200, QPoint(8, 8))) << "another cell";

    hover(5, 5);
    markView();
    hover(6, 5);
    EXPECT_FALSE(markedAt(5, 5)) << "where the hover frame was";
    EXPECT_FALSE(markedAt(6, 5)) << "where the hover frame is";
    EXPECT_TRUE(markedAt(20, 20)) << "far from both";

    // A placed character repaints its cell; the hover frame stays where it was painted.
    markView();
    e.editor().placeSelectedCharacter(10, 12);
    QApplication::processEvents();
    EXPECT_FALSE(markedAt(10, 12)) << "the placed cell";
    EXPECT_TRUE(markedAt(20, 20)) << "another cell";
}
