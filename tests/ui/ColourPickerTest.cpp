#include "ColourPicker.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace glyphor;

namespace {

// Every index its own colour, none of them white, so a white pixel can only be the frame.
Palette distinctPalette()
{
    Palette pal{};
    for (int i = 0; i < 256; ++i)
        pal[size_t(i)] = qRgb(i, 255 - i, 0x40);
    return pal;
}

class ColourPickerTest : public ::testing::Test
{
protected:
    ColourPicker form;
    const Palette pal = distinctPalette();

    void SetUp() override { form.showPalette(pal); }

    void open(quint8 index)
    {
        form.setSelectedColour(index);
        form.show();
    }
    // Sent straight to the widget: QTest::mouseMove goes through the global cursor, which
    // ignores a move to where an earlier test left it.
    void hover(QPoint p)
    {
        QMouseEvent move(QEvent::MouseMove, p, form.paletteImage->mapToGlobal(p), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form.paletteImage, &move);
    }
    void click(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(form.paletteImage, button, {}, p);
    }
    QRgb upperHalf() const { return form.chosenImage->image().pixel(50, 30); }
    QRgb lowerHalf() const { return form.chosenImage->image().pixel(50, 90); }

    // The bounding box of the white pixels, or an empty rect when they are not exactly
    // the 60 border pixels of one 16 x 16 square.
    QRect whiteFrame() const
    {
        const QImage &img = form.paletteImage->image();
        QRect box;
        int count = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == qRgb(255, 255, 255)) {
                    box |= QRect(x, y, 1, 1);
                    ++count;
                }
        return count == 60 && box.size() == QSize(16, 16) ? box : QRect();
    }
};

TEST(ColourPickerCreation, StartsAllBlackWithZeroIndexes)
{
    const ColourPicker fresh;
    EXPECT_EQ(fresh.shownPalette()[1], 0u); // what the main window tests before handing over
    EXPECT_EQ(fresh.paletteImage->image().pixel(40, 40), qRgb(0, 0, 0));
    EXPECT_EQ(fresh.openedLabel->text(), "$00 - 0");
    EXPECT_EQ(fresh.hoveredLabel->text(), "$00 - 0");
}

TEST_F(ColourPickerTest, GridShowsEvenLuminancesWithDigitsOnFace)
{
    open(0);
    const QImage &img = form.paletteImage->image();
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 8; ++j)
            ASSERT_EQ(img.pixel(16 * j + 8, 16 * i + 8), pal[size_t(16 * i + 2 * j)])
                << "row " << i << " column " << j;

    // The dialog's own `palette` field hides QWidget::palette().
    const QRgb face = static_cast<QWidget &>(form).palette().color(QPalette::Window).rgb();
    EXPECT_EQ(img.pixel(130, 100), face); // gap between grid and hue digits
    EXPECT_EQ(img.pixel(14, 264), face);  // gap between two luminance digits
    const auto hasInk = [&](QRect cell) {
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (img.pixel(x, y) == qRgb(0, 0, 0))
                    return true;
        return false;
    };
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(hasInk(QRect(136, 16 * i, 9, 16))) << "hue digit " << i;
        if (i % 2 == 0) {
            EXPECT_TRUE(hasInk(QRect(8 * i + 2, 256, 8, 16))) << "luminance digit " << i;
        }
    }
}

TEST_F(ColourPickerTest, OpeningShowsTheColourItsNumberAndItsFrame)
{
    const struct
    {
        quint8 index;
        QPoint corner;
        QString label;
    } cases[] = {
        {0x94, {32, 144}, "$94 - 148"}, // row 9, column 2
        {0x0F, {120, 0}, "$0F - 15"},   // odd: half over $0E, half over the digit strip
        {0x00, {0, 0}, "$00 - 0"},
        {0xFE, {112, 240}, "$FE - 254"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        open(c.index);
        EXPECT_EQ(upperHalf(), pal[c.index]);
        EXPECT_EQ(form.chosenImage->image().pixel(104, 59), pal[c.index]);
        EXPECT_EQ(form.openedLabel->text(), c.label);
        // The label grows from its left edge rather than clipping the number.
        EXPECT_EQ(form.openedLabel->x(), 192);
        EXPECT_GE(form.openedLabel->width(), form.openedLabel->sizeHint().width());
        EXPECT_EQ(whiteFrame(), QRect(c.corner, QSize(16, 16)));
        form.reject();
    }
}

TEST_F(ColourPickerTest, HoverFollowsSwatchesOnly)
{
    open(0x94);
    const struct
    {
        QPoint pos;
        quint8 expected; // the digit strips keep what was hovered before
        const char *label;
    } moves[] = {
        {{20, 40}, 0x22, "$22 - 34"},    {{130, 40}, 0x22, "$22 - 34"},
        {{20, 260}, 0x22, "$22 - 34"},   {{127, 255}, 0xFE, "$FE - 254"},
        {{128, 100}, 0xFE, "$FE - 254"}, {{100, 256}, 0xFE, "$FE - 254"},
        {{3, 5}, 0x00, "$00 - 0"},
    };
    for (const auto &m : moves) {
        SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(m.pos.x()).arg(m.pos.y()).toStdString());
        hover(m.pos);
        EXPECT_EQ(form.hoveredColour, m.expected);
        EXPECT_EQ(form.hoveredRgb, pal[m.expected]);
        EXPECT_EQ(lowerHalf(), pal[m.expected]);
        EXPECT_EQ(form.chosenImage->image().pixel(0, 60), pal[m.expected]);
        EXPECT_EQ(form.hoveredLabel->text(), m.label);
        // The opening colour and its frame stay put.
        EXPECT_EQ(upperHalf(), pal[0x94]);
        EXPECT_EQ(form.openedLabel->text(), "$94 - 148");
        EXPECT_EQ(whiteFrame(), QRect(32, 144, 16, 16));
    }
}

TEST_F(ColourPickerTest, AnyClickPicksTheLastHoveredSwatch)
{
    open(0x94);
    hover({20, 40});
    click({130, 260}, Qt::RightButton); // a digit strip, another button
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.selectedColour, 0x22);
    EXPECT_EQ(form.hoveredColour, 0x22);
}

TEST_F(ColourPickerTest, ClickWithoutHoverReturnsWhatThePreviousClosingLeft)
{
    // The first opening starts from index 0.
    open(0x94);
    EXPECT_EQ(lowerHalf(), pal[0x00]);
    click({130, 40});
    EXPECT_EQ(form.selectedColour, 0x00);

    open(0x28);
    hover({20, 40});
    form.reject();

    open(0x46);
    EXPECT_EQ(lowerHalf(), pal[0x28]);
    EXPECT_EQ(form.hoveredLabel->text(), "$28 - 40");
    click({130, 40});
    EXPECT_EQ(form.selectedColour, 0x28);
}

TEST_F(ColourPickerTest, ClosingWithoutPickKeepsTheOpeningColour)
{
    const struct
    {
        const char *way;
        std::function<void(ColourPicker &)> close;
    } ways[] = {
        {"reject", [](ColourPicker &f) { f.reject(); }},
        {"close box", [](ColourPicker &f) { f.close(); }},
        {"Esc", [](ColourPicker &f) { QTest::keyClick(&f, Qt::Key_Escape); }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.way);
        open(0x94);
        hover({20, 40});
        w.close(form);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(form.selectedColour, 0x94);
        EXPECT_EQ(form.hoveredColour, 0x94);
    }
}

TEST_F(ColourPickerTest, ModalRunEndsWithThePick)
{
    form.setSelectedColour(0x94);
    QTimer::singleShot(0, &form, [this] {
        hover({20, 40});
        click({20, 40});
        if (form.isVisible()) // never leave the test hanging in exec()
            form.done(-1);
    });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(form.selectedColour, 0x22);
}

} // namespace
