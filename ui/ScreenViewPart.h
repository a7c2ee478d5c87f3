#pragma once

#include "ShiftState.h"
#include "View.h"
#include "ViewRender.h"

#include <QColor>

class ImageView;
class QCheckBox;
class QLabel;
class TMainForm;
struct MainControls;

// The screen view: 40 x 26 cells drawn from the font panel, composed with the mouse, the
// strip of line fonts beside it and the width switch.
class ScreenViewPart
{
public:
    ScreenViewPart(TMainForm &window, const MainControls &c);

    ImageView *imageView() const { return i_view; }
    void update();

    // The carried layout in the cells, every line in font 1, and the strip's colours.
    void DefaultView();
    void redrawview();
    void redrawviewchar(const QRect &cellArea = glyphor::WholeCell);
    void RedrawLineTypes();
    void i_chsetMouseDown(int y);
    // The width switch shows the document's width.
    void showWidth();
    void CheckBox40bytesClick();
    quint8 GetActualViewWidth() const;
    void b_clrviewClick();

    void i_viewMouseDown(Qt::MouseButton button, const TShiftState &shift, int x, int y);
    void i_viewMouseMove(const TShiftState &shift, int x, int y);
    void i_viewMouseUp(Qt::MouseButton button, const TShiftState &shift, int x, int y);
    void i_viewMouseLeave();

private:
    TMainForm &w;
    ImageView *i_view, *i_chset;
    QCheckBox *CheckBox40bytes;
    QLabel *Label_char_view;
    QColor stripInk = Qt::black, stripPaper = Qt::white;
    qint32 clxv = 0, clyv = 0;
    bool clckv = false;
};
