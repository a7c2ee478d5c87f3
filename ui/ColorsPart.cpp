#include "ColorsPart.h"

#include "AtariColorSelector.h"
#include "ColorLabels.h"
#include "PaletteFile.h"
#include "Desktop.h"
#include "EditorDocument.h"
#include "FontPanel.h"
#include "ImageView.h"
#include "MainLayout.h"
#include "WindowServices.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace glyphor;

ColorsPart::ColorsPart(EditorDocument &editor, WindowServices &window, const MainControls &c,
                       ColorLabels &labels)
    : editor(editor), window(window), labels(labels), i_col(c.i_col), i_rec1(c.i_rec1),
      i_rec2(c.i_rec2), b_colorSwitch(c.b_colorSwitch), b_colorSwSetup(c.b_colorSwSetup),
      p_color_switch(c.p_color_switch), lb_cs1(c.lb_cs1), lb_cs2(c.lb_cs2)
{
}

bool ColorsPart::LoadPalette()
{
    const QString name = QString::fromLatin1(PaletteFileName);
    const PaletteLoadResult r = loadPaletteFile(name);
    switch (r.status) {
    case PaletteLoadStatus::Ok:
        editor.setPalette(r.palette);
        return true;
    case PaletteLoadStatus::Short:
        window.inform(r.error);
        window.showError(QStringLiteral("Cannot read \"%1\": it holds fewer than %2 bytes.")
                             .arg(name)
                             .arg(PaletteFileBytes));
        return false;
    case PaletteLoadStatus::OpenFailed:
        break;
    }
    window.showError(r.error);
    return false;
}

void ColorsPart::redrawpal()
{
    editor.applyLuminanceRule();
    QImage &img = i_col->image();
    const RegisterColors colors = editor.registerColors();
    const QFont &font = window.dialogParent()->font();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            const int k = 2 * row + column;
            const QRgb c = colors[size_t(k)];
            // Boxes are 22 high on an 18-pixel pitch: each row covers the one above's
            // lowest 4 pixels, and the last reaches the bottom edge.
            fillRect(img, 45 * column, 18 * row, 45, 22, c);
            labels.draw(img, 45 * column, 18 * row, k, c, font);
        }
    }
    i_col->update();
}

TAtariColorSelectorForm &ColorsPart::colourPicker()
{
    if (!AtariColorSelectorForm)
        AtariColorSelectorForm = new TAtariColorSelectorForm(window.dialogParent());
    return *AtariColorSelectorForm;
}

void ColorsPart::i_colMouseDown(const TShiftState &shift, int x, int y)
{
    const glyphor::Document &doc = editor.data();
    TAtariColorSelectorForm &picker = colourPicker();
    if ((picker.GetMyPalette()[1] & 0xFFFFFF) == 0)
        picker.SetPalette(doc.palette);
    if (shift.shift()) {
        if (window.ask(QStringLiteral("Restore default colors?"), Desktop::Answer::Yes))
            editor.restoreDefaultColours();
        return;
    }
    const int row = qMin(y / 18, 2);
    const int k = 2 * row + x / 45;
    picker.SetSelectedColorIndex(doc.cpal[size_t(k)]);
    desktop().execDialog(&picker);
    editor.setRegister(k, picker.selectedColorIndex);
}

void ColorsPart::b_gfxClick()
{
    editor.setFourColourMode(!editor.data().gfx);
}

void ColorsPart::showMode(bool blockCopyMode)
{
    if (!blockCopyMode)
        RevalidateCharButtons();
    if (!editor.data().gfx && p_color_switch->isVisible())
        hideRecolor();
}

void ColorsPart::RevalidateCharButtons()
{
    const bool gfx = editor.data().gfx;
    b_colorSwitch->setEnabled(gfx);
    b_colorSwSetup->setEnabled(gfx);
    window.enableTextModeActions(!gfx);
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
    editor.recolour(lb_cs1->currentRow(), lb_cs2->currentRow());
}

void ColorsPart::lb_cs1Click()
{
    const int reg = qMax(lb_cs1->currentRow(), 0) + 1;
    labels.fillSwatch(i_rec1, reg, editor.registerColors()[size_t(reg)],
                      window.dialogParent()->font());
}

void ColorsPart::lb_cs2Click()
{
    const int reg = qMax(lb_cs2->currentRow(), 0) + 1;
    labels.fillSwatch(i_rec2, reg, editor.registerColors()[size_t(reg)],
                      window.dialogParent()->font());
}
