#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include <optional>

class ImageView;
class QCheckBox;
class QImage;
class QLabel;
class QTimer;
struct MainControls;
struct Overlays;

namespace glyphor {
class DocumentRenderer;
class EditorDocument;
}

// The font panel: both fonts' 512 cells, the selected character's frame and label, and the
// duplicate marker that steps through the selected character's equals. It owns the panel's
// picture, which the renderer draws characters into, the DUP switch and its timer; it needs
// the document, the renderer and the frames' owner.
class FontPanelPart
{
public:
    FontPanelPart(glyphor::EditorDocument &editor, glyphor::DocumentRenderer &renderer,
                  const MainControls &c, Overlays &frames);

    quint16 duplicate() const { return duplicateIndex; }
    const QImage &image() const;
    QImage &image();
    QPoint imageTopLeft() const;
    void update();

    void drawFontPanel();
    QRect redrawSelectedCells(); // the part of the character's panel cells that changed
    // The frame and the label of the selected cell.
    void showSelection();
    // The cell under a point of the panel; nothing right of it or below it. Points just
    // left of or above it fall into its first column or row, as division truncates.
    static std::optional<int> cellAt(int x, int y);

    void searchDuplicates();
    void stepDuplicateMarker();
    void onDuplicatesBoxClicked();
    // Mega Copy mode has no duplicate marker.
    void enableDuplicates(bool enabled);

private:
    void hideDuplicateMarker();

    glyphor::EditorDocument &editor;
    glyphor::DocumentRenderer &renderer;
    Overlays &frames;
    ImageView *panelImage;
    QCheckBox *duplicatesBox;
    QLabel *characterLabel;
    QTimer *duplicatesTimer;
    quint16 duplicateIndex = 0;
};
