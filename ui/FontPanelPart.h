#pragma once

#include "ShiftState.h"

#include <QPoint>
#include <QRect>
#include <QtGlobal>

class ImageView;
class QCheckBox;
class QImage;
class QLabel;
class QTimer;
class TMainForm;
struct MainControls;

// The font panel: both fonts' 512 cells, the selected character with its frame and label,
// and the duplicate marker that steps through the selected character's equals.
class FontPanelPart
{
public:
    FontPanelPart(TMainForm &window, const MainControls &c);

    quint16 selected() const { return selectedCharacterIndex; }
    quint16 duplicate() const { return duplicateCharacterIndex; }
    // Changes the selection without any redraw, for a paste that redraws cell by cell.
    void setSelected(quint16 index) { selectedCharacterIndex = index; }
    const QImage &image() const;
    QImage &image();
    QPoint imageTopLeft() const;
    void update();

    void RedrawSet();
    QRect DoChar(); // the part of the character's panel cells that changed

    // What a click on a cell does: the selection, its frame and label, the pixel editor.
    void SelectCell(int index);
    // The selected cell again, after its picture or the mode changed.
    void reselect() { SelectCell(selectedCharacterIndex); }
    // The wheel: one cell back or forward.
    void step(int delta);
    void I_fnMouseDown(Qt::MouseButton button, const TShiftState &shift, int x, int y);
    void I_fnMouseMove(const TShiftState &shift, int x, int y);
    void I_fnMouseUp(Qt::MouseButton button, const TShiftState &shift, int x, int y);
    void SetCharCursor();
    void Previous_charExecute();
    void Next_charExecute();

    void CheckDuplicate();
    void TimerDuplicatesTimer();
    void cb_dupesClick();
    // Mega copy mode has no duplicate marker.
    void enableDuplicates(bool enabled);

private:
    void hideDuplicateMarker();

    TMainForm &w;
    ImageView *I_fn;
    QCheckBox *cb_dupes;
    QLabel *l_char;
    QTimer *TimerDuplicates;
    quint16 selectedCharacterIndex = 0;
    quint16 duplicateCharacterIndex = 0;
};
