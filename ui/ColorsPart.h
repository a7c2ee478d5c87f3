#pragma once

#include "ColorLabels.h"
#include "ShiftState.h"

class ImageView;
class QFrame;
class QListWidget;
class QPushButton;
class QToolButton;
class TMainForm;
struct MainActions;
struct MainControls;

// The colour registers and the mode: the palette, the six register boxes, the mode switch,
// and recolouring a four-colour character.
class ColorsPart
{
public:
    ColorsPart(TMainForm &window, const MainControls &c);

    bool LoadPalette();
    void redrawpal();
    // A swatch in the colour of register `reg`, with its name.
    void fillSwatch(ImageView *swatch, int reg);

    void i_colMouseDown(const TShiftState &shift, int x, int y);
    void b_gfxClick();
    // The full update of a mode change, also when the mode stays.
    void setMode(bool fourColour);
    void RevalidateCharButtons();
    // Mega copy mode allows no recolouring.
    void disableRecolor();

    void fillRecolorLists();
    void b_colorSwSetupClick();
    void b_colorSwitchClick();
    void ColorSwitch(int idx1, int idx2);
    void lb_cs1Click();
    void lb_cs2Click();
    void hideRecolor();

private:
    void drawLabel(QImage &image, int x, int y, int reg, QRgb color);

    TMainForm &w;
    ImageView *i_col, *i_rec1, *i_rec2;
    QPushButton *b_colorSwitch;
    QToolButton *b_colorSwSetup;
    QFrame *p_color_switch;
    QListWidget *lb_cs1, *lb_cs2;
    ColorLabels labels;
};
