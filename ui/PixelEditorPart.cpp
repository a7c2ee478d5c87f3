#include "PixelEditorPart.h"

#include "CharMatrix.h"
#include "Desktop.h"
#include "FontPanel.h"
#include "ImageView.h"
#include "Main.h"

#include <QComboBox>

#include <cstring>

using namespace glyphor;

namespace {

constexpr QRgb GridDot = 0xFFFFFFFF;
constexpr int TextPixel = 20; // a text-mode pixel's side in the editor
constexpr int FourColourPixel = 40;

} // namespace

PixelEditorPart::PixelEditorPart(TMainForm &window, const MainControls &c)
    : w(window), i_ch(c.i_ch), Ic1(c.Ic1), Ic2(c.Ic2), i_actcol(c.i_actcol),
      ComboBoxWriteMode(c.ComboBoxWriteMode)
{
}

void PixelEditorPart::redrawchar()
{
    QImage &img = i_ch->image();
    const RegisterColors colors = w.registerColors();
    const glyphor::Document &doc = w.document();
    const quint16 selected = w.fontPanel().selected();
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

void PixelEditorPart::grid()
{
    QImage &img = i_ch->image();
    img.fill(w.registerColors()[1]);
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
    glyphor::Document &doc = w.document();
    clck = !shift.ctrl();
    ButtonHeld = button;
    const int o = CharDataOffset(w.fontPanel().selected());
    cly = y / TextPixel;
    quint8 &rowByte = doc.ft[size_t(o + cly)];
    const bool rewrite = ComboBoxWriteMode->currentIndex() == 0;
    const RegisterColors colors = w.registerColors();
    QImage &img = i_ch->image();
    QRect changed;
    if (!doc.gfx) {
        auto bits = ByteToBits(rowByte);
        clx = x / TextPixel;
        quint8 &bit = bits[size_t(clx)];
        if (button == Qt::LeftButton)
            bit = rewrite ? quint8(1 - bit) : 1;
        else if (button == Qt::RightButton)
            bit = 0;
        rowByte = BitsToByte(bits);
        changed = w.fontPanel().DoChar();
        fillRect(img, clx * TextPixel, cly * TextPixel, TextPixel, TextPixel, colors[bit ? 0 : 1]);
        img.setPixel(clx * TextPixel, cly * TextPixel, colors[0]);
    } else {
        const auto values = ByteToPixels(rowByte);
        std::array<quint8, 4> regs{};
        for (int k = 0; k < 4; ++k)
            regs[size_t(k)] = quint8(values[size_t(k)] + 1);
        clx = x / FourColourPixel;
        quint8 &reg = regs[size_t(clx)];
        if (button == Qt::LeftButton)
            reg = rewrite && reg == ac ? 1 : ac;
        else if (button == Qt::RightButton)
            reg = 1;
        fillRect(img, clx * FourColourPixel, cly * TextPixel, FourColourPixel, TextPixel,
                 colors[reg]);
        std::array<quint8, 4> back{};
        for (int k = 0; k < 4; ++k)
            back[size_t(k)] = quint8(regs[size_t(k)] - 1);
        rowByte = PixelsToByte(back);
        changed = w.fontPanel().DoChar();
    }
    i_ch->update();
    // The view already shows the panel as it was before this press (every change of the
    // panel is followed by a redraw of the view), so only what DoChar changed moves.
    w.screenView().redrawviewchar(changed);
    w.undo().UpdateUndoButtons(w.undo().CharacterEdited());
    w.fontPanel().CheckDuplicate();
}

void PixelEditorPart::i_chMouseMove(const TShiftState &, int x, int y)
{
    if (!clck)
        return;
    if (x < 0 || x >= i_ch->image().width() || y < 0 || y >= i_ch->image().height())
        return;
    const int column = w.document().gfx ? x / FourColourPixel : x / TextPixel;
    if (column != clx || y / TextPixel != cly)
        i_chMouseDown(ButtonHeld, {}, x, y);
}

void PixelEditorPart::i_chMouseUp()
{
    clck = false;
}

void PixelEditorPart::redrawSwatches()
{
    ColorsPart &colors = w.colors();
    colors.fillSwatch(Ic1, Ic1Color);
    colors.fillSwatch(Ic2, Ic2Color);
    colors.fillSwatch(i_actcol, ac);
}

void PixelEditorPart::swapWithSwatch(int &held)
{
    const int previous = held;
    held = ac;
    ac = quint8(previous);
    w.refresh(Redraw::Colors);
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
    const TransformOutcome outcome =
        transformCharacter(w.document().ft, w.fontPanel().selected(), op, w.document().gfx);
    if (outcome == TransformOutcome::Alert) {
        desktop().beep();
        return;
    }
    if (outcome == TransformOutcome::Applied)
        w.refresh(Redraw::CharacterCells | Redraw::PixelEditor | Redraw::ViewCharacter);
    w.fontPanel().CheckDuplicate();
}
