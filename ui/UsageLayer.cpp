#include "UsageLayer.h"

#include "ImageView.h"
#include "MainLayout.h"
#include "UsageMap.h"

#include <QLabel>
#include <QPainter>

using namespace glyphor;

UsageLayer::UsageLayer(const EditorDocument &editor, const MainControls &c)
    : editor(editor), panelImage(c.panelImage), viewImage(c.viewImage), usageLabel(c.usageLabel)
{
}

void UsageLayer::onUsageBoxToggled(bool checked)
{
    on = checked;
    if (on) {
        const Document &doc = editor.data();
        counted = countCharacterUsage(doc.viewCells, doc.lineFonts, doc.viewWidth());
        if (layer.isNull())
            layer = newUsageMapImage();
        drawUsageMap(layer, counted);
        showSummary();
    }
    usageLabel->setVisible(on);
    panelImage->update();
    viewImage->update();
}

void UsageLayer::follow(DocumentChanges what)
{
    if (!on)
        return;
    using Change = DocumentChange;
    if (what & (Change::Cells | Change::LineFonts | Change::Width)) {
        const Document &doc = editor.data();
        const CharacterUsage before = counted;
        counted = countCharacterUsage(doc.viewCells, doc.lineFonts, doc.viewWidth());
        redrawUsageMap(layer, before, counted);
    }
    // The summary follows the counts and the selected cell, not a painted pixel.
    if (what & (Change::Cells | Change::LineFonts | Change::Width | Change::Selection))
        showSummary();
    // The map and the marks follow the cells and the marked character wherever they are.
    panelImage->update();
    viewImage->update();
}

void UsageLayer::hoverPanelCell(std::optional<int> cell)
{
    if (cell == hovered)
        return;
    hovered = cell;
    if (!on)
        return;
    showSummary();
    viewImage->update();
}

void UsageLayer::paintPanel(QPainter &painter) const
{
    if (on)
        painter.drawImage(0, 0, layer);
}

void UsageLayer::paintView(QPainter &painter) const
{
    if (!on)
        return;
    const Document &doc = editor.data();
    paintWhereUsed(painter, doc.viewCells, doc.lineFonts, doc.viewWidth(), markedCell());
}

void UsageLayer::showSummary()
{
    usageLabel->setText(usageSummary(counted, markedCell()));
    usageLabel->adjustSize();
}
