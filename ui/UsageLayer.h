#pragma once

#include "CharacterUsage.h"
#include "EditorDocument.h"

#include <QImage>

#include <optional>

class ImageView;
class QCheckBox;
class QLabel;
class QPainter;
struct MainControls;

// The usage map over the font panel and, with it, where the view uses a character: the
// marks over the view's cells of the panel cell under the pointer, or else of the selected
// one, and the label that says how often. It paints over both pictures and never into
// them, so with the map off they show exactly what they show without it.
class UsageLayer
{
public:
    UsageLayer(const glyphor::EditorDocument &editor, const MainControls &c);

    const glyphor::CharacterUsage &usage() const { return counted; }

    void onUsageBoxToggled(bool checked);
    // Counts again when the cells the view shows may have changed.
    void follow(glyphor::DocumentChanges what);
    // The panel cell under the pointer; none when it left the panel.
    void hoverPanelCell(std::optional<int> cell);

    void paintPanel(QPainter &painter) const;
    void paintView(QPainter &painter) const;

private:
    int markedCell() const { return hovered.value_or(editor.selected()); }
    void showSummary();

    const glyphor::EditorDocument &editor;
    ImageView *panelImage, *viewImage;
    QLabel *usageLabel;
    bool on = false;
    glyphor::CharacterUsage counted;
    QImage layer;
    std::optional<int> hovered;
};
