#include "View.h"

#include "FontPanel.h"

#include <cstring>

namespace {

void copyCell(uchar *dst, qsizetype dstBpl, int dstX, int dstY, const uchar *src,
              qsizetype srcBpl, int srcX, int srcY)
{
    for (int line = 0; line < CellSize; ++line)
        std::memcpy(dst + (dstY + line) * dstBpl + dstX * 4,
                    src + (srcY + line) * srcBpl + srcX * 4, CellSize * 4);
}

} // namespace

QImage NewViewImage()
{
    QImage img(ViewWidth, ViewHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

void DefaultView(TViewBuffer &vw, TLineFonts &chsline)
{
    static const quint8 row2[] = {0x34, 0x68, 0x65, 0x00, 0x71, 0x75, 0x69, 0x63, 0x6B,
                                  0x00, 0x62, 0x72, 0x6F, 0x77, 0x6E, 0x00, 0x66, 0x6F,
                                  0x78, 0x00, 0x6A, 0x75, 0x6D, 0x70, 0x73};
    static const quint8 row3[] = {0x6F, 0x76, 0x65, 0x72, 0x00, 0x74, 0x68, 0x65, 0x00,
                                  0x6C, 0x61, 0x7A, 0x79, 0x00, 0x64, 0x6F, 0x67};
    for (size_t i = 0; i < sizeof row2; ++i)
        vw[size_t(ViewCell(3 + int(i), 2))] = row2[i];
    for (size_t i = 0; i < sizeof row3; ++i)
        vw[size_t(ViewCell(7 + int(i), 3))] = row3[i];
    chsline.fill(1);
}

void redrawview(QImage &view, const QImage &panel, const TViewBuffer &vw,
                const TLineFonts &chsline)
{
    uchar *dst = view.bits();
    const qsizetype dstBpl = view.bytesPerLine();
    const uchar *src = panel.constBits();
    const qsizetype srcBpl = panel.bytesPerLine();
    for (int r = 0; r < ViewRows; ++r) {
        const int fontRows = chsline[size_t(r)] == 2 ? 8 : 0;
        for (int c = 0; c < ViewColumns; ++c) {
            const int b = vw[size_t(ViewCell(c, r))];
            copyCell(dst, dstBpl, 16 * c, 16 * r, src, srcBpl, 16 * (b % 32),
                     16 * (b / 32 + fontRows));
        }
    }
}

void redrawviewchar(QImage &view, const QImage &panel, const TViewBuffer &vw,
                    const TLineFonts &chsline, quint16 selected)
{
    const int code = selected % 256;
    const int inverse = code ^ 128;
    uchar *dst = view.bits();
    const qsizetype dstBpl = view.bytesPerLine();
    const uchar *src = panel.constBits();
    const qsizetype srcBpl = panel.bytesPerLine();
    for (int r = 0; r < ViewRows; ++r) {
        const int fontBase = chsline[size_t(r)] == 1 ? 0 : 256;
        for (int c = 0; c < ViewColumns; ++c) {
            const int b = vw[size_t(ViewCell(c, r))];
            if (b != code && b != inverse)
                continue;
            const QPoint from = CellCorner(b + fontBase);
            copyCell(dst, dstBpl, 16 * c, 16 * r, src, srcBpl, from.x(), from.y());
        }
    }
}

bool MouseValidView(int x, int y, const TRect &copyRange)
{
    const qint64 w = qint64(copyRange.Right) - copyRange.Left;
    const qint64 h = qint64(copyRange.Bottom) - copyRange.Top;
    return x < ViewWidth - 16 * w && y < ViewHeight - 16 * h;
}

bool MouseValidFont(int x, int y, const TRect &copyRange)
{
    const qint64 w = qint64(copyRange.Right) - copyRange.Left;
    const qint64 h = qint64(copyRange.Bottom) - copyRange.Top;
    return x < PanelWidth - 16 * w && y < PanelHeight - 16 * h;
}
