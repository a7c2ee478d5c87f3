#include "PixelEditorPart.h"

#include "CharMatrix.h"
#include "ColorLabels.h"
#include "Desktop.h"
#include "EditorDocument.h"
#include "FontPanel.h"
#include "ImageView.h"
#include "MainLayout.h"

#include <QComboBox>
#include <QWidget>

#include <cstring>

using namespace glyphor;

namespace {

constexpr QRgb GridDot = 0xFFFFFFFF;
constexpr int TextPixel = 20; // a text-mode pixel's side in the editor
constexpr int FourColourPixel = 40;

PaintButton paintButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return PaintButton::Left;
    case Qt::RightButton:
        return PaintButton::Right;
    default:
        return PaintButton::Other;
    }
}

} // namespace

PixelEditorPart::PixelEditorPart(EditorDocument &editor, const MainControls &c,
                                 ColorLabels &labels, const QWidget &window)
    : editor(editor), labels(labels), window(window), i_ch(c.i_ch), Ic1(c.Ic1), Ic2(c.Ic2),
      i_actcol(c.i_actcol), ComboBoxWriteMode(c.ComboBoxWriteMode)
{
}

void PixelEditorPart::redrawchar()
{
    QImage &img = i_ch->image();
    const RegisterColors colors = editor.registerColors();
    const glyphor::Document &doc = editor.data();
    const quint16 selected = editor.selected();
    const TCharMatrix m = doc.gfx ? GetCharPixels(doc.ft, selected) : GetCharBits(doc.ft, selected);
    const int columns = doc.gfx ? 4 : 8;
    const int pixelWidth = doc.gfx ? FourColourPixel : TextPixel;
    const size_t lineBytes = size_t(columns * pixelWidth) * sizeof(QRgb);
    uchar *bits = img.bits();
    const qsizetype bpl = img.bytesPerLine();
    // Each character row is one line filled and copied down; the grid dots go on its
    // first line last.
    for (int y = 0; y < 8; ++y) {
        auto *top = reinterpret_cast<QRgb *>(bits + y * TextPixel * bpl);
        for (int x = 0; x < columns; ++x)
            fillPixels(top + x * pixelWidth, pixelWidth,
                       doc.gfx ? colors[m.at(x, y) + 1u] : colors[m.at(x, y) ? 0 : 1]);
        for (int line = 1; line < TextPixel; ++line)
            std::memcpy(bits + (y * TextPixel + line) * bpl, top, lineBytes);
        if (!doc.gfx)
            for (int x = 0; x < columns; ++x)
                top[x * TextPixel] = GridDot;
    }
    i_ch->update();
}

void PixelEditorPart::redrawPaintedCell()
{
    QImage &img = i_ch->image();
    const RegisterColors colors = editor.registerColors();
    const glyphor::Document &doc = editor.data();
    const quint8 rowByte = doc.ft[size_t(CharDataOffset(editor.selected()) + cly)];
    if (!doc.gfx) {
        const bool set = ByteToBits(rowByte)[size_t(clx)] != 0;
        fillRect(img, clx * TextPixel, cly * TextPixel, TextPixel, TextPixel, colors[set ? 0 : 1]);
        img.setPixel(clx * TextPixel, cly * TextPixel, colors[0]);
    } else {
        const int reg = ByteToPixels(rowByte)[size_t(clx)] + 1;
        fillRect(img, clx * FourColourPixel, cly * TextPixel, FourColourPixel, TextPixel,
                 colors[size_t(reg)]);
    }
    i_ch->update();
}

void PixelEditorPart::grid()
{
    QImage &img = i_ch->image();
    img.fill(editor.registerColors()[1]);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.setPixel(x * TextPixel, y * TextPixel, GridDot);
    i_ch->update();
}

void PixelEditorPart::setVisible(bool visible)
{
    i_ch->setVisible(visible);
}

void PixelEditorPart::i_chMouseDown(Qt::MouseButton button, const TShiftState &shift, int x, int y)
{
    clck = !shift.ctrl();
    ButtonHeld = button;
    cly = y / TextPixel;
    clx = editor.data().gfx ? x / FourColourPixel : x / TextPixel;
    const bool rewrite = ComboBoxWriteMode->currentIndex() == 0;
    editor.paintPixel(clx, cly, paintButton(button), rewrite, ac);
}

void PixelEditorPart::i_chMouseMove(const TShiftState &, int x, int y)
{
    if (!clck)
        return;
    if (x < 0 || x >= i_ch->image().width() || y < 0 || y >= i_ch->image().height())
        return;
    const int column = editor.data().gfx ? x / FourColourPixel : x / TextPixel;
    if (column != clx || y / TextPixel != cly)
        i_chMouseDown(ButtonHeld, {}, x, y);
}

void PixelEditorPart::i_chMouseUp()
{
    clck = false;
}

void PixelEditorPart::redrawSwatches()
{
    const RegisterColors colors = editor.registerColors();
    labels.fillSwatch(Ic1, Ic1Color, colors[size_t(Ic1Color)], window.font());
    labels.fillSwatch(Ic2, Ic2Color, colors[size_t(Ic2Color)], window.font());
    labels.fillSwatch(i_actcol, ac, colors[ac], window.font());
}

void PixelEditorPart::swapWithSwatch(int &held)
{
    const int previous = held;
    held = ac;
    ac = quint8(previous);
    redrawSwatches();
}

void PixelEditorPart::Ic1MouseDown()
{
    swapWithSwatch(Ic1Color);
}

void PixelEditorPart::Ic2MouseDown()
{
    swapWithSwatch(Ic2Color);
}

void PixelEditorPart::SetColor(int colorNum)
{
    if (colorNum == ac)
        return;
    if (colorNum == Ic1Color)
        Ic1MouseDown();
    else
        Ic2MouseDown();
}

void PixelEditorPart::transform(Transform op)
{
    if (editor.transform(op) == TransformOutcome::Alert)
        desktop().beep();
}
