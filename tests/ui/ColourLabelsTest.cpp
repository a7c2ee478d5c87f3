#include "ColourLabels.h"

#include "CarriedFiles.h"
#include "Palette.h"
#include "PaletteFile.h"

#include <QApplication>
#include <QPainter>
#include <QStaticText>

#include <gtest/gtest.h>

using namespace glyphor;

namespace {

QFont labelFont(const QFont &windowFont)
{
    QFont font = windowFont;
    font.setPixelSize(9);
    return font;
}

QStaticText labelText(int reg, const QFont &font)
{
    QStaticText text(registerLabel(reg));
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), font);
    return text;
}

// What the painter itself draws: the label as a static text at the box's corner.
QImage paintedByQt(QSize size, QPoint at, int reg, QRgb colour, const QFont &windowFont)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QFont font = labelFont(windowFont);
    const QStaticText text = labelText(reg, font);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(qGreen(colour) > 128 ? Qt::black : Qt::white);
    p.drawStaticText(at, text);
    return image;
}

} // namespace

// The ink is blended as the raster engine blends a solid pen, on every colour of the
// machine, at the places the window draws labels (a register box, a swatch's corner) and
// partly off the picture, where the ink is clipped.
TEST(ColourLabels, EveryLabelOnEveryColourIsWhatThePainterDraws)
{
    const Palette palette = paletteFromBytes(readCarriedFile(CarriedFile::Palette));
    const QFont font = QApplication::font();
    ColourLabels labels;
    for (int reg = 0; reg < 6; ++reg) {
        for (const auto &[size, at] : {std::pair{QSize(90, 56), QPoint(45, 18)},
                                       {QSize(40, 30), QPoint(1, 1)},
                                       {QSize(40, 30), QPoint(-3, -2)}}) {
            for (const QRgb colour : palette) {
                QImage drawn(size, QImage::Format_RGB32);
                drawn.fill(colour);
                labels.draw(drawn, at.x(), at.y(), reg, colour, font);
                ASSERT_EQ(drawn, paintedByQt(size, at, reg, colour, font))
                    << "register " << reg << " on " << std::hex << colour;
            }
        }
    }
}

// A label on a box too small for it is clipped to the box, not cut off.
TEST(ColourLabels, ALabelLargerThanItsBoxIsClippedToIt)
{
    const QFont font = QApplication::font();
    ColourLabels labels;
    QImage drawn(8, 6, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    labels.draw(drawn, 0, 0, 0, qRgb(255, 255, 255), font);
    QImage expected(8, 6, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QFont small = font;
        small.setPixelSize(9);
        QPainter p(&expected);
        p.setFont(small);
        p.setPen(Qt::black);
        p.drawText(expected.rect(), Qt::AlignLeft | Qt::AlignTop, registerLabel(0));
    }
    EXPECT_EQ(drawn, expected);
}
