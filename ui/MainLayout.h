#pragma once

#include <vector>

class ImageView;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;

// Every control of the main window, named as the window's form names them. The layout
// creates them; each part of the window takes the ones it works with.
struct MainControls
{
    QFrame *p_hh, *p_xx, *p_zz, *p_status;
    QPushButton *b_new, *b_load1, *b_load2, *b_save1, *b_save2, *b_save1as, *b_save2as;
    QPushButton *b_about, *b_quit;
    ImageView *i_ch, *Ic1, *Ic2;
    QPushButton *b_rol, *b_ror, *b_hmir, *b_vmir, *b_shl, *b_shr, *b_shd, *b_shu;
    QPushButton *b_resd, *b_ress, *b_inv, *b_clr, *b_cpy, *b_pst;
    QPushButton *b_gfx, *b_colorSwitch, *b_exportBMP;
    QToolButton *b_colorSwSetup;
    ImageView *i_col;
    QLabel *l_char, *l_col;
    QComboBox *ComboBoxWriteMode;
    ImageView *i_actcol;
    QToolButton *SpeedButtonUndo, *SpeedButtonRedo, *SpeedButtonMegaCopy;
    QCheckBox *cb_dupes;
    ImageView *I_fn, *i_chset, *i_view, *i_abo;
    QFrame *p_color_switch;
    QListWidget *lb_cs1, *lb_cs2;
    ImageView *i_rec1, *i_rec2;
    QPushButton *b_enterText, *b_clrview, *b_lview, *b_sview;
    QCheckBox *CheckBox40bytes;
    QLabel *Label_char_view;
    QListWidget *ListBoxDebug;
    QTimer *Timer1, *TimerDuplicates, *DebugTimer;
};

// The window's actions with their keys; buttons that stand for an action trigger it and
// follow its enabled state.
struct MainActions
{
    QAction *Previous_char, *Next_char, *Rotate_left, *Rotate_right, *Mirror_horizontal,
        *Mirror_vertical, *Color1, *Color2, *Color3, *Shift_left, *Shift_right, *Shift_up,
        *Shift_down, *Invert, *Clear, *Restore_default, *Restore_lastSaved;
    QAction *Clipboard_copy, *Clipboard_paste, *EscapePressed, *Undo_Font, *Redo_Font;
    QAction *Run_view; // the view as an executable in an emulator
    QAction *Open_manual;
    // The keys people try first: "Save View", "Load View" and the quit question.
    QAction *Save_view, *Load_view, *Quit;
    // Disabled in mega copy mode.
    std::vector<QAction *> ActionListNormalModeOnly;
    std::vector<QAction *> ActionList2;
    // Of those, the ones that act on text-mode pixels only (rotations, inverse).
    std::vector<QAction *> textModeOnly;
};

// Places every control at its position with its caption and hint; every control and
// action carries its form name as its object name.
MainControls BuildMainLayout(QWidget *window);
MainActions BuildMainActions(QWidget *window, const MainControls &c);
