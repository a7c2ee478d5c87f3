#include "PixelEditorPart.h"

#include "CharMatrix.h"
#include "ColourLabels.h"
#include "Desktop.h"
#include "EditorDocument.h"
#include "FontPanel.h"
#include "ImageView.h"
#include "MainLayout.h"
#include "WindowServices.h"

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

PixelEditorPart::PixelEditorPart(EditorDocument &editor, WindowServices &window,
                                 const MainControls &c, ColourLabels &labels)
    : editor(editor), labels(labels), window(window), pixelEditorImage(c.pixelEditorImage),
      swatch1(c.swatch1), swatch2(c.swatch2), activeSwatch(c.activeSwatch),
      writeModeBox(c.writeModeBox)
{
}

void PixelEditorPart::redrawPixelEditor()
{
    QImage &img = pixelEditorImage->image();
    const RegisterColours colours = editor.registerColours();
    const glyphor::Document &doc = editor.data();
    const quint16 selected = editor.selected();
    const CharacterPixels m = doc.fourColour ? characterPixels(doc.fonts, selected) : characterBits(doc.fonts, selected);
    const int columns = doc.fourColour ? 4 : 8;
    const int pixelWidth = doc.fourColour ? FourColourPixel : TextPixel;
    const size_t lineBytes = size_t(columns * pixelWidth) * sizeof(QRgb);
    uchar *bits = img.bits();
    const qsizetype bpl = img.bytesPerLine();
    // Each character row is one line filled and copied down; the grid dots go on its
    // first line last.
    for (int y = 0; y < 8; ++y) {
        auto *top = reinterpret_cast<QRgb *>(bits + y * TextPixel * bpl);
        for (int x = 0; x < columns; ++x)
            fillPixels(top + x * pixelWidth, pixelWidth,
                       doc.fourColour ? colours[m.at(x, y) + 1u] : colours[m.at(x, y) ? 0 : 1]);
        for (int line = 1; line < TextPixel; ++line)
            std::memcpy(bits + (y * TextPixel + line) * bpl, top, lineBytes);
        if (!doc.fourColour)
            for (int x = 0; x < columns; ++x)
                top[x * TextPixel] = GridDot;
    }
    pixelEditorImage->update();
}

void PixelEditorPart::redrawPaintedCell()
{
    QImage &img = pixelEditorImage->image();
    const RegisterColours colours = editor.registerColours();
    const glyphor::Document &doc = editor.data();
    const quint8 rowByte = doc.fonts[size_t(characterOffset(editor.selected()) + paintedRow)];
    if (!doc.fourColour) {
        const bool set = textPixel(rowByte, paintedColumn) != 0;
        fillRect(img, paintedColumn * TextPixel, paintedRow * TextPixel, TextPixel, TextPixel,
                 colours[set ? 0 : 1]);
        img.setPixel(paintedColumn * TextPixel, paintedRow * TextPixel, colours[0]);
    } else {
        const int reg = fourColourPixel(rowByte, paintedColumn) + 1;
        fillRect(img, paintedColumn * FourColourPixel, paintedRow * TextPixel, FourColourPixel,
                 TextPixel, colours[size_t(reg)]);
    }
    pixelEditorImage->update();
}

void PixelEditorPart::drawEmptyGrid()
{
    QImage &img = pixelEditorImage->image();
    img.fill(editor.registerColours()[1]);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.setPixel(x * TextPixel, y * TextPixel, GridDot);
    pixelEditorImage->update();
}

void PixelEditorPart::setVisible(bool visible)
{
    pixelEditorImage->setVisible(visible);
}

void PixelEditorPart::onPixelEditorPressed(Qt::MouseButton button, const PointerState &pointer,
                                           int x, int y)
{
    painting = !pointer.ctrl();
    heldButton = button;
    paintedRow = y / TextPixel;
    paintedColumn = editor.data().fourColour ? x / FourColourPixel : x / TextPixel;
    const bool rewrite = writeModeBox->currentIndex() == 0;
    editor.paintPixel(paintedColumn, paintedRow, paintButton(button), rewrite, activeRegister);
}

void PixelEditorPart::onPixelEditorMoved(const PointerState &, int x, int y)
{
    if (!painting)
        return;
    if (x < 0 || x >= pixelEditorImage->image().width() || y < 0 || y >= pixelEditorImage->image().height())
        return;
    const int column = editor.data().fourColour ? x / FourColourPixel : x / TextPixel;
    if (column != paintedColumn || y / TextPixel != paintedRow)
        onPixelEditorPressed(heldButton, {}, x, y);
}

void PixelEditorPart::onPixelEditorReleased()
{
    painting = false;
}

void PixelEditorPart::redrawSwatches()
{
    const RegisterColours colours = editor.registerColours();
    const QFont &font = window.dialogParent()->font();
    labels.fillSwatch(swatch1, swatch1Register, colours[size_t(swatch1Register)], font);
    labels.fillSwatch(swatch2, swatch2Register, colours[size_t(swatch2Register)], font);
    labels.fillSwatch(activeSwatch, activeRegister, colours[activeRegister], font);
}

void PixelEditorPart::swapWithSwatch(int &held)
{
    const int previous = held;
    held = activeRegister;
    activeRegister = quint8(previous);
    redrawSwatches();
}

void PixelEditorPart::onSwatch1Pressed()
{
    swapWithSwatch(swatch1Register);
}

void PixelEditorPart::onSwatch2Pressed()
{
    swapWithSwatch(swatch2Register);
}

void PixelEditorPart::chooseColour(int colourNum)
{
    if (colourNum == activeRegister)
        return;
    if (colourNum == swatch1Register)
        onSwatch1Pressed();
    else
        onSwatch2Pressed();
}

void PixelEditorPart::transform(Transform op)
{
    if (editor.transform(op) == TransformOutcome::Alert)
        desktop().beep();
}
