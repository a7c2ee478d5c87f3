#pragma once

#include "PointerState.h"

#include <QRgb>

class ColourLabels;
class ImageView;
class QFrame;
class QImage;
class QListWidget;
class QPushButton;
class QToolButton;
class ColourPicker;
class WindowServices;
struct MainControls;

namespace glyphor {
class EditorDocument;
}

// The colour registers and the mode: the palette, the six register boxes, the mode switch,
// and recolouring a four-colour character. It owns the register boxes, the colour picker
// and the recolour panel, which only show the document's registers and palette; it needs
// the document, the window's services and the register labels.
class ColoursPart
{
public:
    ColoursPart(glyphor::EditorDocument &editor, WindowServices &window, const MainControls &c,
                ColourLabels &labels);

    // The colour picker, made when it is first opened: nobody sees when, and the window
    // shows sooner.
    ColourPicker &colourPicker();
    bool loadPalette();
    // The colour picker shows the document's palette.
    void showPalette();
    void redrawRegisters();

    void onRegistersPressed(const PointerState &pointer, int x, int y);
    void onModeClicked();
    // What the mode enables: the recolour commands or the text-mode ones; Mega Copy mode
    // keeps its own.
    void showMode(bool megaCopyMode);
    void enableModeCommands();
    // Mega Copy mode allows no recolouring.
    void disableRecolour();

    void fillRecolourLists();
    void onRecolourSetupClicked();
    void onRecolourClicked();
    void redrawRecolourSwatch1();
    void redrawRecolourSwatch2();
    void hideRecolour();

private:
    glyphor::EditorDocument &editor;
    WindowServices &window;
    ColourLabels &labels;
    ImageView *registersImage, *recolourSwatch1, *recolourSwatch2;
    QPushButton *recolourButton;
    QToolButton *recolourSetupButton;
    QFrame *recolourPanel;
    QListWidget *recolourList1, *recolourList2;
    ColourPicker *madeColourPicker = nullptr;
};
