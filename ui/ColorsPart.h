#pragma once

#include "ShiftState.h"

#include <QRgb>

class ColorLabels;
class ImageView;
class QFrame;
class QImage;
class QListWidget;
class QPushButton;
class QToolButton;
class TAtariColorSelectorForm;
class WindowServices;
struct MainControls;

namespace glyphor {
class EditorDocument;
}

// The colour registers and the mode: the palette, the six register boxes, the mode switch,
// and recolouring a four-colour character.
class ColorsPart
{
public:
    ColorsPart(glyphor::EditorDocument &editor, WindowServices &window, const MainControls &c,
               ColorLabels &labels);

    // The colour picker, made when it is first opened: nobody sees when, and the window
    // shows sooner.
    TAtariColorSelectorForm &colourPicker();
    bool LoadPalette();
    void redrawpal();

    void i_colMouseDown(const TShiftState &shift, int x, int y);
    void b_gfxClick();
    // What the mode enables: the recolour commands or the text-mode ones; block copy mode
    // keeps its own.
    void showMode(bool blockCopyMode);
    void RevalidateCharButtons();
    // Block copy mode allows no recolouring.
    void disableRecolor();

    void fillRecolorLists();
    void b_colorSwSetupClick();
    void b_colorSwitchClick();
    void lb_cs1Click();
    void lb_cs2Click();
    void hideRecolor();

private:
    glyphor::EditorDocument &editor;
    WindowServices &window;
    ColorLabels &labels;
    ImageView *i_col, *i_rec1, *i_rec2;
    QPushButton *b_colorSwitch;
    QToolButton *b_colorSwSetup;
    QFrame *p_color_switch;
    QListWidget *lb_cs1, *lb_cs2;
    TAtariColorSelectorForm *AtariColorSelectorForm = nullptr;
};
