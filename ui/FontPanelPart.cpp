#include "FontPanelPart.h"

#include "DocumentRenderer.h"
#include "Duplicates.h"
#include "EditorDocument.h"
#include "FontPanel.h"
#include "HexText.h"
#include "ImageView.h"
#include "MainLayout.h"
#include "Overlays.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

using namespace glyphor;

FontPanelPart::FontPanelPart(EditorDocument &editor, DocumentRenderer &renderer,
                             const MainControls &c, Overlays &frames)
    : editor(editor), renderer(renderer), frames(frames), panelImage(c.panelImage), duplicatesBox(c.duplicatesBox), characterLabel(c.characterLabel),
      duplicatesTimer(c.duplicatesTimer)
{
}

const QImage &FontPanelPart::image() const
{
    return panelImage->image();
}

QImage &FontPanelPart::image()
{
    return panelImage->image();
}

QPoint FontPanelPart::imageTopLeft() const
{
    return panelImage->imageTopLeft();
}

void FontPanelPart::update()
{
    panelImage->update();
}

void FontPanelPart::drawFontPanel()
{
    renderer.drawCharacters(editor.data());
    panelImage->update();
}

QRect FontPanelPart::redrawSelectedCells()
{
    const QRect changed = renderer.drawSelectedCharacter(editor.data(), editor.selected());
    // The character's normal and inverse cell.
    for (const int cell : {int(editor.selected()), editor.selected() ^ 128})
        panelImage->showChanged(changed.translated(glyphor::cellCorner(cell)));
    return changed;
}

void FontPanelPart::showSelection()
{
    const int index = editor.selected();
    frames.showSelectionAt(index);
    const int code = characterCode(index);
    characterLabel->setText(QStringLiteral("Char: Font %1 $%2 #%3")
                                .arg(fontNumber(fontOfCell(index)))
                                .arg(hexByte(quint8(code)))
                                .arg(code));
    characterLabel->adjustSize();
    panelImage->showOverlayMoved();
}

std::optional<int> FontPanelPart::cellAt(int x, int y)
{
    if (x >= PanelWidth || y >= PanelHeight)
        return std::nullopt;
    return x / CellSize + y / CellSize * PanelColumns;
}

void FontPanelPart::searchDuplicates()
{
    if (!duplicatesBox->isChecked() || !duplicatesBox->isEnabled())
        return;
    const quint16 selected = editor.selected();
    duplicateIndex = selected;
    if (nextDuplicate(editor.data().fonts, selected, duplicateIndex) == selected)
        hideDuplicateMarker();
    else
        duplicatesTimer->start();
}

void FontPanelPart::stepDuplicateMarker()
{
    const quint16 selected = editor.selected();
    const int r = nextDuplicate(editor.data().fonts, selected, duplicateIndex);
    if (r == selected)
        return;
    duplicateIndex = quint16(r);
    frames.showDuplicateAt(r);
    panelImage->showOverlayMoved();
}

void FontPanelPart::onDuplicatesBoxClicked()
{
    if (duplicatesBox->isChecked())
        searchDuplicates();
    else
        hideDuplicateMarker();
}

void FontPanelPart::enableDuplicates(bool enabled)
{
    duplicatesBox->setEnabled(enabled);
    if (enabled) {
        searchDuplicates();
    } else {
        duplicatesTimer->stop();
        frames.hideDuplicate();
    }
}

void FontPanelPart::hideDuplicateMarker()
{
    duplicatesTimer->stop();
    frames.hideDuplicate();
    panelImage->showOverlayMoved();
}
