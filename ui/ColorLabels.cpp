#include "ColorLabels.h"

#include "ImageView.h"
#include "Palette.h"

#include <QPainter>

#include <cstring>

using namespace glyphor;

namespace {

constexpr int LabelPatchLimit = 64;

bool isPlain(const QImage &image, const QRect &area, QRgb color)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if ((line[x] ^ color) & RGB_MASK)
                return false;
    }
    return true;
}

// Where a label paints: every pixel of any coverage changes when drawn in black on white
// and in white on black.
QRect labelTouches(const QStaticText &text, const QFont &font)
{
    constexpr int Margin = 8;
    QImage probe(text.size().toSize() + QSize(2 * Margin, 2 * Margin), QImage::Format_RGB32);
    QRect touched;
    for (const auto &[paper, ink] : {std::pair{Qt::white, Qt::black}, {Qt::black, Qt::white}}) {
        probe.fill(paper);
        const QRgb plain = probe.pixel(0, 0);
        {
            QPainter p(&probe);
            p.setFont(font);
            p.setPen(ink);
            p.drawStaticText(QPoint(Margin, Margin), text);
        }
        for (int y = 0; y < probe.height(); ++y)
            for (int x = 0; x < probe.width(); ++x)
                if (probe.pixel(x, y) != plain)
                    touched |= QRect(x - Margin, y - Margin, 1, 1);
    }
    return touched;
}

} // namespace

void ColorLabels::layOut(const QFont &windowFont)
{
    baseFont = windowFont;
    labelFont = baseFont;
    labelFont.setPixelSize(9);
    for (int r = 0; r < int(texts.size()); ++r) {
        QStaticText &text = texts[size_t(r)];
        text = QStaticText(registerLabel(r));
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), labelFont);
        reach[size_t(r)] = labelTouches(text, labelFont);
    }
    patches.clear();
}

void ColorLabels::draw(QImage &image, int x, int y, int reg, QRgb color, const QFont &windowFont)
{
    if (texts[0].text().isEmpty() || windowFont != baseFont)
        layOut(windowFont);
    const QRect box(x, y, image.width() - x, image.height() - y);
    const QStaticText &text = texts[size_t(reg)];
    // A label that fits is placed exactly as drawText places it; one that does not would be
    // clipped to the box, which only drawText does.
    const bool fits = text.size().width() <= box.width() && text.size().height() <= box.height();
    const QRect touched = reach[size_t(reg)].translated(x, y) & image.rect();
    const bool reusable = fits && image.format() == QImage::Format_RGB32 && x >= 0 && y >= 0 &&
                          x < 256 && y < 256 && image.width() < 256 && image.height() < 256 &&
                          isPlain(image, touched, color);
    const quint64 key = (color & RGB_MASK) | quint64(reg) << 24 | quint64(x) << 27 |
                        quint64(y) << 35 | quint64(image.width()) << 43 |
                        quint64(image.height()) << 51;
    if (reusable) {
        if (const auto patch = patches.constFind(key); patch != patches.cend()) {
            for (int row = 0; row < touched.height(); ++row)
                std::memcpy(image.scanLine(touched.top() + row) + touched.left() * 4,
                            patch->constScanLine(row), size_t(touched.width()) * 4);
            return;
        }
    }
    {
        QPainter p(&image);
        p.setFont(labelFont);
        p.setPen(qGreen(color) > 128 ? Qt::black : Qt::white);
        if (fits)
            p.drawStaticText(box.topLeft(), text);
        else
            p.drawText(box, Qt::AlignLeft | Qt::AlignTop, registerLabel(reg));
    }
    if (reusable) {
        if (patches.size() >= LabelPatchLimit)
            patches.clear();
        patches.insert(key, image.copy(touched));
    }
}

void ColorLabels::fillSwatch(ImageView *swatch, int reg, QRgb color, const QFont &windowFont)
{
    swatch->image().fill(color);
    draw(swatch->image(), 1, 1, reg, color, windowFont);
    swatch->update();
}
