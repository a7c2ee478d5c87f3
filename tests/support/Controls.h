#pragma once

#include "ImageView.h"
#include "Main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

// The main window's controls and actions, found by their form names as a user's tools
// find them, so that tests read the window from outside.
template <typename T> T *FormChild(const TMainForm &window, const char *name)
{
    T *child = window.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << "no control named " << name;
    return child;
}

#define GLYPHOR_FORM_CHILD(Type, name)                                                             \
    inline Type *name(const TMainForm &window)                                                     \
    {                                                                                              \
        return FormChild<Type>(window, #name);                                                     \
    }

GLYPHOR_FORM_CHILD(QFrame, p_color_switch)
GLYPHOR_FORM_CHILD(QPushButton, b_new)
GLYPHOR_FORM_CHILD(QPushButton, b_load1)
GLYPHOR_FORM_CHILD(QPushButton, b_load2)
GLYPHOR_FORM_CHILD(QPushButton, b_save1)
GLYPHOR_FORM_CHILD(QPushButton, b_save2)
GLYPHOR_FORM_CHILD(QPushButton, b_save1as)
GLYPHOR_FORM_CHILD(QPushButton, b_save2as)
GLYPHOR_FORM_CHILD(QPushButton, b_about)
GLYPHOR_FORM_CHILD(QPushButton, b_quit)
GLYPHOR_FORM_CHILD(ImageView, i_ch)
GLYPHOR_FORM_CHILD(ImageView, Ic1)
GLYPHOR_FORM_CHILD(ImageView, Ic2)
GLYPHOR_FORM_CHILD(QPushButton, b_rol)
GLYPHOR_FORM_CHILD(QPushButton, b_ror)
GLYPHOR_FORM_CHILD(QPushButton, b_hmir)
GLYPHOR_FORM_CHILD(QPushButton, b_vmir)
GLYPHOR_FORM_CHILD(QPushButton, b_shl)
GLYPHOR_FORM_CHILD(QPushButton, b_shr)
GLYPHOR_FORM_CHILD(QPushButton, b_shd)
GLYPHOR_FORM_CHILD(QPushButton, b_shu)
GLYPHOR_FORM_CHILD(QPushButton, b_resd)
GLYPHOR_FORM_CHILD(QPushButton, b_ress)
GLYPHOR_FORM_CHILD(QPushButton, b_inv)
GLYPHOR_FORM_CHILD(QPushButton, b_clr)
GLYPHOR_FORM_CHILD(QPushButton, b_cpy)
GLYPHOR_FORM_CHILD(QPushButton, b_pst)
GLYPHOR_FORM_CHILD(QPushButton, b_gfx)
GLYPHOR_FORM_CHILD(QPushButton, b_colorSwitch)
GLYPHOR_FORM_CHILD(QPushButton, b_exportBMP)
GLYPHOR_FORM_CHILD(QToolButton, b_colorSwSetup)
GLYPHOR_FORM_CHILD(ImageView, i_col)
GLYPHOR_FORM_CHILD(QLabel, l_char)
GLYPHOR_FORM_CHILD(QLabel, l_col)
GLYPHOR_FORM_CHILD(QComboBox, ComboBoxWriteMode)
GLYPHOR_FORM_CHILD(ImageView, i_actcol)
GLYPHOR_FORM_CHILD(QToolButton, SpeedButtonUndo)
GLYPHOR_FORM_CHILD(QToolButton, SpeedButtonRedo)
GLYPHOR_FORM_CHILD(QToolButton, SpeedButtonMegaCopy)
GLYPHOR_FORM_CHILD(QCheckBox, cb_dupes)
GLYPHOR_FORM_CHILD(ImageView, I_fn)
GLYPHOR_FORM_CHILD(ImageView, i_chset)
GLYPHOR_FORM_CHILD(ImageView, i_view)
GLYPHOR_FORM_CHILD(ImageView, i_abo)
GLYPHOR_FORM_CHILD(QListWidget, lb_cs1)
GLYPHOR_FORM_CHILD(QListWidget, lb_cs2)
GLYPHOR_FORM_CHILD(ImageView, i_rec1)
GLYPHOR_FORM_CHILD(ImageView, i_rec2)
GLYPHOR_FORM_CHILD(QPushButton, b_enterText)
GLYPHOR_FORM_CHILD(QPushButton, b_clrview)
GLYPHOR_FORM_CHILD(QPushButton, b_lview)
GLYPHOR_FORM_CHILD(QPushButton, b_sview)
GLYPHOR_FORM_CHILD(QCheckBox, CheckBox40bytes)
GLYPHOR_FORM_CHILD(QLabel, Label_char_view)
GLYPHOR_FORM_CHILD(QListWidget, ListBoxDebug)
GLYPHOR_FORM_CHILD(QTimer, Timer1)
GLYPHOR_FORM_CHILD(QTimer, TimerDuplicates)
GLYPHOR_FORM_CHILD(QTimer, DebugTimer)
GLYPHOR_FORM_CHILD(QAction, Undo_Font)
GLYPHOR_FORM_CHILD(QAction, Redo_Font)
GLYPHOR_FORM_CHILD(QAction, Rotate_left)
GLYPHOR_FORM_CHILD(QAction, Restore_default)
GLYPHOR_FORM_CHILD(QAction, Restore_lastSaved)

#undef GLYPHOR_FORM_CHILD
