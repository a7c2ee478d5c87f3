#include "ColourPicker.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>

using namespace glyphor;

namespace {

constexpr int Swatch = 16;
constexpr int GridWidth = 8 * Swatch;
constexpr int GridHeight = 16 * Swatch;

QString colourNumber(quint8 index)
{
    return QStringLiteral("$%1 - %2").arg(index, 2, 16, QLatin1Char('0')).toUpper().arg(index);
}

QLabel *makeLabel(QWidget *parent, QPoint topLeft, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(QRect(topLeft, QSize(34, 13)));
    return label;
}

// The label keeps its left edge and grows to its text, so "$94 - 148" is never clipped
// by the size that fits "$00 - 0".
void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    const QSize hint = label->sizeHint();
    label->resize(qMax(34, hint.width()), qMax(13, hint.height()));
}

void fillRect(QImage &image, const QRect &rect, QRgb colour)
{
    const QRect r = rect & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line + r.left(), line + r.right() + 1, colour);
    }
}

} // namespace

ColourPicker::ColourPicker(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("AtariColorSelector"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(272, 280);
    QFont f;
    f.setStyleHint(QFont::SansSerif);
    f.setFamily(f.defaultFamily());
    f.setPointSize(8);
    setFont(f);

    paletteImage = new ImageView(QSize(145, 272), 0, this);
    paletteImage->placeImageAt(QPoint(8, 0));
    paletteImage->onMove = [this](Qt::KeyboardModifiers keys, Qt::MouseButtons, QPoint p) {
        onPaletteMoved(keys, p.x(), p.y());
    };
    paletteImage->onPress = [this](const ImageView::Press &press) {
        onPalettePressed(press.button, press.modifiers, press.pos.x(), press.pos.y());
    };
    chosenImage = new ImageView(QSize(105, 121), 0, this);
    chosenImage->placeImageAt(QPoint(159, 72));
    openedLabel = makeLabel(this, QPoint(192, 53), QStringLiteral("$00 - 0"));
    hoveredLabel = makeLabel(this, QPoint(192, 199), QStringLiteral("$01 - 1"));

    drawPalette();
    drawHoveredColour();
}

void ColourPicker::showPalette(const Palette &pal)
{
    palette = pal;
}

void ColourPicker::setSelectedColour(quint8 paletteIndex)
{
    selectedColour = paletteIndex;
}

void ColourPicker::drawPalette()
{
    QImage &image = paletteImage->image();
    const QColor face = QDialog::palette().color(QPalette::Window);
    image.fill(face);
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 8; ++j)
            fillRect(image, QRect(Swatch * j, Swatch * i, Swatch, Swatch),
                     palette[size_t(16 * i + 2 * j)]);

    QPainter painter(&image);
    QFont digits = font();
    // Hard-edged digits, like the swatches.
    digits.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(digits);
    painter.setPen(Qt::black);
    const auto digitAt = [&](int x, int y, int value) {
        painter.drawText(QRect(x, y, Swatch, Swatch), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(value, 16).toUpper());
    };
    for (int i = 0; i < 16; ++i) {
        digitAt(GridWidth + 8, Swatch * i, i);
        // Column j shows luminance 2j, so the even rows' digits label the columns.
        if (i % 2 == 0)
            digitAt(8 * i + 2, GridHeight, i);
    }
    painter.end();
    paletteImage->update();
}

void ColourPicker::drawHoveredColour()
{
    QImage &comparison = chosenImage->image();
    const int half = comparison.height() / 2;
    fillRect(comparison, QRect(0, 0, comparison.width(), half), palette[selectedColour]);
    fillRect(comparison, QRect(0, half, comparison.width(), comparison.height() - half),
             palette[hoveredColour]);
    chosenImage->update();

    setLabelText(openedLabel, colourNumber(selectedColour));
    setLabelText(hoveredLabel, colourNumber(hoveredColour));

    // An odd index lands half a swatch right of its even neighbour; that is where its
    // colour would sit if the grid showed all 16 luminances.
    QImage &grid = paletteImage->image();
    const QRgb white = qRgb(255, 255, 255);
    const int left = (selectedColour % 16) * 8;
    const int top = (selectedColour / 16) * Swatch;
    fillRect(grid, QRect(left, top, Swatch, 1), white);
    fillRect(grid, QRect(left, top + Swatch - 1, Swatch, 1), white);
    fillRect(grid, QRect(left, top, 1, Swatch), white);
    fillRect(grid, QRect(left + Swatch - 1, top, 1, Swatch), white);
    paletteImage->update();
}

void ColourPicker::onShown()
{
    drawPalette();
    drawHoveredColour();
}

void ColourPicker::onPaletteMoved(Qt::KeyboardModifiers, int X, int Y)
{
    // Only the swatches; the digit strips leave the comparison as it is.
    if (X < 0 || Y < 0 || X >= GridWidth || Y >= GridHeight)
        return;
    hoveredColour = quint8((Y / Swatch) * 16 + (X / Swatch) * 2);
    hoveredRgb = palette[hoveredColour];
    drawHoveredColour();
}

void ColourPicker::onPalettePressed(Qt::MouseButton, Qt::KeyboardModifiers, int,
                                                    int)
{
    selectedColour = hoveredColour;
    accept();
}

void ColourPicker::onClosed()
{
    hoveredColour = selectedColour;
}

void ColourPicker::done(int r)
{
    onClosed();
    QDialog::done(r);
}

void ColourPicker::showEvent(QShowEvent *event)
{
    // Restoring a minimised window is no new opening.
    if (!event->spontaneous())
        onShown();
    QDialog::showEvent(event);
}
