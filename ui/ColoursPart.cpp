#include "ColoursPart.h"

#include "ColourLabels.h"
#include "ColourPicker.h"
#include "Desktop.h"
#include "EditorDocument.h"
#include "FontPanel.h"
#include "ImageView.h"
#include "MainLayout.h"
#include "PaletteFile.h"
#include "WindowServices.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using namespace glyphor;

ColoursPart::ColoursPart(EditorDocument &editor, WindowServices &window, const MainControls &c,
                         ColourLabels &labels)
    : editor(editor), window(window), labels(labels), registersImage(c.registersImage),
      recolourSwatch1(c.recolourSwatch1), recolourSwatch2(c.recolourSwatch2),
      recolourButton(c.recolourButton), recolourSetupButton(c.recolourSetupButton),
      recolourPanel(c.recolourPanel), recolourList1(c.recolourList1), recolourList2(c.recolourList2)
{
}

bool ColoursPart::loadPalette()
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

void ColoursPart::redrawRegisters()
{
    QImage &img = registersImage->image();
    const RegisterColours colours = editor.registerColours();
    const QFont &font = window.dialogParent()->font();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            const int k = 2 * row + column;
            const QRgb c = colours[size_t(k)];
            // Boxes are 22 high on an 18-pixel pitch: each row covers the one above's
            // lowest 4 pixels, and the last reaches the bottom edge.
            fillRect(img, 45 * column, 18 * row, 45, 22, c);
            labels.draw(img, 45 * column, 18 * row, k, c, font);
        }
    }
    registersImage->update();
}

ColourPicker &ColoursPart::colourPicker()
{
    if (!madeColourPicker) {
        madeColourPicker = new ColourPicker(window.dialogParent());
        madeColourPicker->showPalette(editor.data().palette);
    }
    return *madeColourPicker;
}

void ColoursPart::showPalette()
{
    if (madeColourPicker)
        madeColourPicker->showPalette(editor.data().palette);
}

void ColoursPart::onRegistersPressed(const PointerState &pointer, int x, int y)
{
    const glyphor::Document &doc = editor.data();
    ColourPicker &picker = colourPicker();
    if (pointer.shift()) {
        if (window.ask(QStringLiteral("Restore default colors?"), Desktop::Answer::Yes))
            editor.restoreDefaultColours();
        return;
    }
    const int row = qMin(y / 18, 2);
    const int k = 2 * row + x / 45;
    picker.setSelectedColour(doc.registers[size_t(k)]);
    desktop().execDialog(&picker);
    editor.setRegister(k, picker.selectedColour);
}

void ColoursPart::onModeClicked()
{
    editor.setFourColourMode(!editor.data().fourColour);
}

void ColoursPart::showMode(bool megaCopyMode)
{
    if (!megaCopyMode)
        enableModeCommands();
    if (!editor.data().fourColour && recolourPanel->isVisible())
        hideRecolour();
}

void ColoursPart::enableModeCommands()
{
    const bool fourColour = editor.data().fourColour;
    recolourButton->setEnabled(fourColour);
    recolourSetupButton->setEnabled(fourColour);
    window.enableTextModeActions(!fourColour);
}

void ColoursPart::disableRecolour()
{
    hideRecolour();
    recolourButton->setEnabled(false);
    recolourSetupButton->setEnabled(false);
}

void ColoursPart::fillRecolourLists()
{
    const QStringList entries = {QStringLiteral("BAK (00)"), QStringLiteral("PF0 (01)"),
                                 QStringLiteral("PF1 (10)"), QStringLiteral("PF2 (11)")};
    for (QListWidget *list : {recolourList1, recolourList2}) {
        list->addItems(entries);
        list->setCurrentRow(0);
    }
    redrawRecolourSwatch1();
    redrawRecolourSwatch2();
}

void ColoursPart::onRecolourSetupClicked()
{
    recolourPanel->setVisible(!recolourPanel->isVisible());
}

void ColoursPart::hideRecolour()
{
    recolourPanel->hide();
}

void ColoursPart::onRecolourClicked()
{
    editor.recolour(recolourList1->currentRow(), recolourList2->currentRow());
}

void ColoursPart::redrawRecolourSwatch1()
{
    const int reg = qMax(recolourList1->currentRow(), 0) + 1;
    labels.fillSwatch(recolourSwatch1, reg, editor.registerColours()[size_t(reg)],
                      window.dialogParent()->font());
}

void ColoursPart::redrawRecolourSwatch2()
{
    const int reg = qMax(recolourList2->currentRow(), 0) + 1;
    labels.fillSwatch(recolourSwatch2, reg, editor.registerColours()[size_t(reg)],
                      window.dialogParent()->font());
}
