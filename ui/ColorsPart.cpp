#include "ColorsPart.h"

#include "AtariColorSelector.h"
#include "CharMatrix.h"
#include "Desktop.h"
#include "FontPanel.h"
#include "ImageView.h"
#include "Main.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace glyphor;

ColorsPart::ColorsPart(TMainForm &window, const MainControls &c)
    : w(window), i_col(c.i_col), i_rec1(c.i_rec1), i_rec2(c.i_rec2), b_colorSwitch(c.b_colorSwitch),
      b_colorSwSetup(c.b_colorSwSetup), p_color_switch(c.p_color_switch), lb_cs1(c.lb_cs1),
      lb_cs2(c.lb_cs2)
{
}

bool ColorsPart::LoadPalette()
{
    const QString name = QString::fromLatin1(PaletteFileName);
    const PaletteLoadResult r = loadPaletteFile(name);
    switch (r.status) {
    case PaletteLoadStatus::Ok:
        w.document().palette = r.palette;
        return true;
    case PaletteLoadStatus::Short:
        w.inform(r.error);
        w.showError(QStringLiteral("Cannot read \"%1\": it holds fewer than %2 bytes.")
                        .arg(name)
                        .arg(PaletteFileBytes));
        return false;
    case PaletteLoadStatus::OpenFailed:
        break;
    }
    w.showError(r.error);
    return false;
}

void ColorsPart::drawLabel(QImage &image, int x, int y, int reg, QRgb color)
{
    labels.draw(image, x, y, reg, color, w.font());
}

void ColorsPart::redrawpal()
{
    applyLuminanceRule(w.document().cpal);
    QImage &img = i_col->image();
    const RegisterColors colors = w.registerColors();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            const int k = 2 * row + column;
            const QRgb c = colors[size_t(k)];
            // Boxes are 22 high on an 18-pixel pitch: each row covers the one above's
            // lowest 4 pixels, and the last reaches the bottom edge.
            fillRect(img, 45 * column, 18 * row, 45, 22, c);
            drawLabel(img, 45 * column, 18 * row, k, c);
        }
    }
    i_col->update();
    w.pixelEditor().redrawSwatches();
}

void ColorsPart::i_colMouseDown(const TShiftState &shift, int x, int y)
{
    glyphor::Document &doc = w.document();
    if (shift.shift()) {
        if (w.ask(QStringLiteral("Restore default colors?"))) {
            default_pal(doc.cpal);
            redrawpal();
            setMode(doc.gfx);
        }
    } else {
        TAtariColorSelectorForm &picker = w.colorSelector();
        if ((picker.GetMyPalette()[1] & 0xFFFFFF) == 0)
            picker.SetPalette(doc.palette);
        const int row = qMin(y / 18, 2);
        const int k = 2 * row + x / 45;
        picker.SetSelectedColorIndex(doc.cpal[size_t(k)]);
        desktop().execDialog(&picker);
        const quint8 v = picker.selectedColorIndex;
        if (k == 0) {
            doc.cpal[0] = quint8((doc.cpal[1] & 0xF0) + (v & 0x0F));
        } else if (k == 1) {
            doc.cpal[1] = v;
            doc.cpal[0] = quint8((v & 0xF0) + (doc.cpal[0] & 0x0F));
        } else {
            doc.cpal[size_t(k)] = v;
        }
    }
    // The registers as the boxes will show them, before the panel is painted with them.
    applyLuminanceRule(doc.cpal);
    w.refresh(Redraw::Colors | Redraw::Panel | Redraw::PixelEditor | Redraw::View |
              Redraw::Recolor);
}

void ColorsPart::b_gfxClick()
{
    setMode(!w.document().gfx);
}

void ColorsPart::setMode(bool fourColour)
{
    w.document().gfx = fourColour;
    w.refresh(Redraw::Panel | Redraw::View);
    w.fontPanel().reselect();
    if (!w.megaCopy().on())
        RevalidateCharButtons();
    if (!fourColour && p_color_switch->isVisible())
        hideRecolor();
}

void ColorsPart::RevalidateCharButtons()
{
    const bool gfx = w.document().gfx;
    b_colorSwitch->setEnabled(gfx);
    b_colorSwSetup->setEnabled(gfx);
    w.enableTextModeActions(!gfx);
}

void ColorsPart::disableRecolor()
{
    hideRecolor();
    b_colorSwitch->setEnabled(false);
    b_colorSwSetup->setEnabled(false);
}

void ColorsPart::fillRecolorLists()
{
    const QStringList entries = {QStringLiteral("BAK (00)"), QStringLiteral("PF0 (01)"),
                                 QStringLiteral("PF1 (10)"), QStringLiteral("PF2 (11)")};
    for (QListWidget *list : {lb_cs1, lb_cs2}) {
        list->addItems(entries);
        list->setCurrentRow(0);
    }
    lb_cs1Click();
    lb_cs2Click();
}

void ColorsPart::b_colorSwSetupClick()
{
    p_color_switch->setVisible(!p_color_switch->isVisible());
}

void ColorsPart::hideRecolor()
{
    p_color_switch->hide();
}

void ColorsPart::b_colorSwitchClick()
{
    ColorSwitch(lb_cs1->currentRow(), lb_cs2->currentRow());
}

void ColorsPart::ColorSwitch(int idx1, int idx2)
{
    glyphor::Document &doc = w.document();
    const quint16 selected = w.fontPanel().selected();
    TCharMatrix m = GetCharPixels(doc.ft, selected);
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 8; ++y) {
            quint8 &v = m.at(x, y);
            if (v == idx1)
                v = quint8(idx2);
            else if (v == idx2)
                v = quint8(idx1);
        }
    }
    SetCharPixels(doc.ft, m, selected);
    w.refresh(Redraw::CharacterCells | Redraw::PixelEditor | Redraw::View);
}

void ColorsPart::fillSwatch(ImageView *swatch, int reg)
{
    const QRgb c = w.registerColors()[size_t(reg)];
    swatch->image().fill(c);
    drawLabel(swatch->image(), 1, 1, reg, c);
    swatch->update();
}

void ColorsPart::lb_cs1Click()
{
    fillSwatch(i_rec1, qMax(lb_cs1->currentRow(), 0) + 1);
}

void ColorsPart::lb_cs2Click()
{
    fillSwatch(i_rec2, qMax(lb_cs2->currentRow(), 0) + 1);
}
