/*
 * Finds widgets, actions and timers of a main window by object name and hands them to tests as
 * typed pointers. One template does the search and reports a missing control as a test failure. A
 * macro then stamps out a small function for each control, so that a test writes
 * `undoButton(window)` and gets a `QToolButton *`. The pointers belong to the window and go stale
 * when it is destroyed.
 */
#pragma once

#include "ImageView.h"
#include "MainWindow.h"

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
template <typename T> T *formChild(const MainWindow &window, const char *name)
{
    // findChild searches the whole tree below the window and matches both the name and the type T.
    // A control that exists under this name but has another class therefore gives null too. The
    // search runs anew on each call, so nothing is cached between windows.
    T *child = window.findChild<T *>(QString::fromLatin1(name));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns a pointer. The test goes on after the failure, so a caller that
    // dereferences the result meets the null pointer.
    EXPECT_NE(child, nullptr) << "no control named " << name;
    return child;
}

// `#name` turns the function's own name into the string that is looked up. Renaming an accessor
// thus changes which control it finds, and a wrong name still compiles and fails only when a test
// calls it. The functions are inline because several test sources may include this header.
#define GLYPHOR_FORM_CHILD(Type, name)                                                             \
    inline Type *name(const MainWindow &window)                                                     \
    {                                                                                              \
        return formChild<Type>(window, #name);                                                     \
    }

// Expands to `QFrame *recolourPanel(const MainWindow &window)`, which returns
// `formChild<QFrame>(window, "recolourPanel")`.
GLYPHOR_FORM_CHILD(QFrame, recolourPanel)
GLYPHOR_FORM_CHILD(QPushButton, newButton)
GLYPHOR_FORM_CHILD(QPushButton, load1Button)
GLYPHOR_FORM_CHILD(QPushButton, load2Button)
GLYPHOR_FORM_CHILD(QPushButton, save1Button)
GLYPHOR_FORM_CHILD(QPushButton, save2Button)
GLYPHOR_FORM_CHILD(QPushButton, save1AsButton)
GLYPHOR_FORM_CHILD(QPushButton, save2AsButton)
GLYPHOR_FORM_CHILD(QPushButton, aboutButton)
GLYPHOR_FORM_CHILD(QPushButton, quitButton)
GLYPHOR_FORM_CHILD(ImageView, pixelEditorImage)
GLYPHOR_FORM_CHILD(ImageView, swatch1)
GLYPHOR_FORM_CHILD(ImageView, swatch2)
GLYPHOR_FORM_CHILD(QPushButton, rotateLeftButton)
GLYPHOR_FORM_CHILD(QPushButton, rotateRightButton)
GLYPHOR_FORM_CHILD(QPushButton, mirrorHorizontalButton)
GLYPHOR_FORM_CHILD(QPushButton, mirrorVerticalButton)
GLYPHOR_FORM_CHILD(QPushButton, shiftLeftButton)
GLYPHOR_FORM_CHILD(QPushButton, shiftRightButton)
GLYPHOR_FORM_CHILD(QPushButton, shiftDownButton)
GLYPHOR_FORM_CHILD(QPushButton, shiftUpButton)
GLYPHOR_FORM_CHILD(QPushButton, restoreDefaultButton)
GLYPHOR_FORM_CHILD(QPushButton, restoreSavedButton)
GLYPHOR_FORM_CHILD(QPushButton, invertButton)
GLYPHOR_FORM_CHILD(QPushButton, clearButton)
GLYPHOR_FORM_CHILD(QPushButton, copyButton)
GLYPHOR_FORM_CHILD(QPushButton, pasteButton)
GLYPHOR_FORM_CHILD(QPushButton, modeButton)
GLYPHOR_FORM_CHILD(QPushButton, recolourButton)
GLYPHOR_FORM_CHILD(QPushButton, exportButton)
GLYPHOR_FORM_CHILD(QToolButton, recolourSetupButton)
GLYPHOR_FORM_CHILD(ImageView, registersImage)
GLYPHOR_FORM_CHILD(QLabel, characterLabel)
GLYPHOR_FORM_CHILD(QLabel, colourLabel)
GLYPHOR_FORM_CHILD(QComboBox, writeModeBox)
GLYPHOR_FORM_CHILD(ImageView, activeSwatch)
GLYPHOR_FORM_CHILD(QToolButton, undoButton)
GLYPHOR_FORM_CHILD(QToolButton, redoButton)
GLYPHOR_FORM_CHILD(QToolButton, megaCopyButton)
GLYPHOR_FORM_CHILD(QCheckBox, duplicatesBox)
GLYPHOR_FORM_CHILD(ImageView, panelImage)
GLYPHOR_FORM_CHILD(ImageView, lineFontStrip)
GLYPHOR_FORM_CHILD(ImageView, viewImage)
GLYPHOR_FORM_CHILD(ImageView, aboutPicture)
GLYPHOR_FORM_CHILD(QListWidget, recolourList1)
GLYPHOR_FORM_CHILD(QListWidget, recolourList2)
GLYPHOR_FORM_CHILD(ImageView, recolourSwatch1)
GLYPHOR_FORM_CHILD(ImageView, recolourSwatch2)
GLYPHOR_FORM_CHILD(QPushButton, enterTextButton)
GLYPHOR_FORM_CHILD(QPushButton, clearViewButton)
GLYPHOR_FORM_CHILD(QPushButton, loadViewButton)
GLYPHOR_FORM_CHILD(QPushButton, saveViewButton)
GLYPHOR_FORM_CHILD(QCheckBox, fortyColumnsBox)
GLYPHOR_FORM_CHILD(QLabel, viewCharacterLabel)
GLYPHOR_FORM_CHILD(QListWidget, undoDebugList)
GLYPHOR_FORM_CHILD(QTimer, aboutTimer)
GLYPHOR_FORM_CHILD(QTimer, duplicatesTimer)
GLYPHOR_FORM_CHILD(QTimer, undoDebugTimer)
GLYPHOR_FORM_CHILD(QAction, undo)
GLYPHOR_FORM_CHILD(QAction, redo)
GLYPHOR_FORM_CHILD(QAction, rotateLeft)
GLYPHOR_FORM_CHILD(QAction, restoreDefault)
GLYPHOR_FORM_CHILD(QAction, restoreSaved)

#undef GLYPHOR_FORM_CHILD
