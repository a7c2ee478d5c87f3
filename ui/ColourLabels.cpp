#include "ColourLabels.h"

#include "ImageView.h"
#include "Palette.h"

#include <QPainter>

#include <vector>

using namespace glyphor;

namespace {

// The raster engine's rounded division by 255 of a product of two bytes.
inline uint timesOver255(uint value, uint alpha)
{
    const uint t = value * alpha;
    return (t + (t >> 8) + 0x80) >> 8;
}

// One channel of a solid pen over `paper` with coverage `alpha`: the pen's share, which is
// `alpha` itself for white and nothing for black, and what is left of the paper.
inline uint blendChannel(uint paper, uint alpha, bool white)
{
    return (white ? alpha : 0) + timesOver255(paper, 255 - alpha);
}

template <bool Clipped>
void blendInk(QImage &image, int x, int y, const std::vector<ColourLabels::InkedPixel> &ink,
              bool white)
{
    uchar *bits = image.bits();
    const qsizetype bpl = image.bytesPerLine();
    const int width = image.width(), height = image.height();
    for (const ColourLabels::InkedPixel &pixel : ink) {
        const int px = x + pixel.x, py = y + pixel.y;
        if (Clipped && (px < 0 || py < 0 || px >= width || py >= height))
            continue;
        QRgb &out = reinterpret_cast<QRgb *>(bits + py * bpl)[px];
        const QRgb paper = out;
        out = qRgb(int(blendChannel(uint(qRed(paper)), pixel.red, white)),
                   int(blendChannel(uint(qGreen(paper)), pixel.green, white)),
                   int(blendChannel(uint(qBlue(paper)), pixel.blue, white)));
    }
}

// The label drawn in white on black with a margin around it: the pixels it inks, from its
// top-left corner.
std::vector<ColourLabels::InkedPixel> inkOf(const QStaticText &text, const QFont &font)
{
    constexpr int Margin = 8;
    QImage probe(text.size().toSize() + QSize(2 * Margin, 2 * Margin), QImage::Format_RGB32);
    probe.fill(Qt::black);
    {
        QPainter p(&probe);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawStaticText(QPoint(Margin, Margin), text);
    }
    std::vector<ColourLabels::InkedPixel> inked;
    for (int y = 0; y < probe.height(); ++y)
        for (int x = 0; x < probe.width(); ++x)
            if (const QRgb a = probe.pixel(x, y); a & RGB_MASK)
                inked.push_back(
                    {x - Margin, y - Margin, quint8(qRed(a)), quint8(qGreen(a)), quint8(qBlue(a))});
    return inked;
}

} // namespace

void ColourLabels::layOut(const QFont &windowFont)
{
    baseFont = windowFont;
    labelFont = baseFont;
    labelFont.setPixelSize(9);
    for (int r = 0; r < int(texts.size()); ++r) {
        QStaticText &text = texts[size_t(r)];
        text = QStaticText(registerLabel(r));
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), labelFont);
        ink[size_t(r)] = inkOf(text, labelFont);
        inkReach[size_t(r)] = QRect();
        for (const InkedPixel &pixel : ink[size_t(r)])
            inkReach[size_t(r)] |= QRect(pixel.x, pixel.y, 1, 1);
    }
}

void ColourLabels::draw(QImage &image, int x, int y, int reg, QRgb colour, const QFont &windowFont)
{
    if (texts[0].text().isEmpty() || windowFont != baseFont)
        layOut(windowFont);
    const QRect box(x, y, image.width() - x, image.height() - y);
    const QStaticText &text = texts[size_t(reg)];
    const bool dark = qGreen(colour) > 128;
    // A label that fits is placed exactly as drawText places it; one that does not would be
    // clipped to the box, which only drawText does.
    const bool fits = text.size().width() <= box.width() && text.size().height() <= box.height();
    if (!fits || image.format() != QImage::Format_RGB32) {
        QPainter p(&image);
        p.setFont(labelFont);
        p.setPen(dark ? Qt::black : Qt::white);
        if (fits)
            p.drawStaticText(box.topLeft(), text);
        else
            p.drawText(box, Qt::AlignLeft | Qt::AlignTop, registerLabel(reg));
        return;
    }
    const auto &pixels = ink[size_t(reg)];
    if (image.rect().contains(inkReach[size_t(reg)].translated(x, y)))
        blendInk<false>(image, x, y, pixels, !dark);
    else
        blendInk<true>(image, x, y, pixels, !dark);
}

void ColourLabels::fillSwatch(ImageView *swatch, int reg, QRgb colour, const QFont &windowFont)
{
    // Nothing else draws on a swatch, so one that shows this already stays as it is.
    const SwatchShown shown{reg, colour, windowFont};
    if (const auto last = swatchesShown.constFind(swatch);
        last != swatchesShown.cend() && *last == shown)
        return;
    swatch->image().fill(colour);
    draw(swatch->image(), 1, 1, reg, colour, windowFont);
    swatch->update();
    swatchesShown.insert(swatch, shown);
}
