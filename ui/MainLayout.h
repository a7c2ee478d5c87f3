#pragma once

#include <QRect>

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

// Where the pictures lie: the font panel, the view and the strip of line fonts beside it in
// the window, the pixel editor in its panel. Frames and drops are placed from these.
constexpr QRect PanelArea(2, 208, 512, 256);
constexpr QRect ViewArea(536, 0, 640, 416);
constexpr QRect StripArea(520, 0, 15, 416);
constexpr QRect PixelEditorArea(64, 8, 160, 160);

// Every control of the main window, named as the window's form names them. The layout
// creates them; each part of the window takes the ones it works with.
struct MainControls
{
    QFrame *filePanel, *characterPanel, *colourPanel, *statusBar;
    QPushButton *newButton, *load1Button, *load2Button, *save1Button, *save2Button, *save1AsButton, *save2AsButton;
    QPushButton *aboutButton, *quitButton;
    ImageView *pixelEditorImage, *swatch1, *swatch2;
    QPushButton *rotateLeftButton, *rotateRightButton, *mirrorHorizontalButton, *mirrorVerticalButton, *shiftLeftButton, *shiftRightButton, *shiftDownButton, *shiftUpButton;
    QPushButton *restoreDefaultButton, *restoreSavedButton, *invertButton, *clearButton, *copyButton, *pasteButton;
    QPushButton *modeButton, *recolourButton, *exportButton;
    QToolButton *recolourSetupButton;
    ImageView *registersImage;
    QLabel *characterLabel, *colourLabel;
    QComboBox *writeModeBox;
    ImageView *activeSwatch;
    QToolButton *undoButton, *redoButton, *megaCopyButton;
    QCheckBox *duplicatesBox;
    ImageView *panelImage, *lineFontStrip, *viewImage, *aboutPicture;
    QFrame *recolourPanel;
    QListWidget *recolourList1, *recolourList2;
    ImageView *recolourSwatch1, *recolourSwatch2;
    QPushButton *enterTextButton, *clearViewButton, *loadViewButton, *saveViewButton;
    QCheckBox *fortyColumnsBox;
    QLabel *viewCharacterLabel;
    QCheckBox *usageBox; // the usage map over the panel
    QLabel *usageLabel;  // how often the view uses the character under the pointer
    QListWidget *undoDebugList;
    QTimer *aboutTimer, *duplicatesTimer, *undoDebugTimer;
};

// The window's actions with their keys; buttons that stand for an action trigger it and
// follow its enabled state.
struct MainActions
{
    QAction *previousCharacter, *nextCharacter, *rotateLeft, *rotateRight, *mirrorHorizontal,
        *mirrorVertical, *colour1, *colour2, *colour3, *shiftLeft, *shiftRight, *shiftUp,
        *shiftDown, *invert, *clear, *restoreDefault, *restoreSaved;
    QAction *copy, *paste, *escape, *undo, *redo;
    QAction *runView; // the view as an executable in an emulator
    QAction *openManual;
    QAction *compact; // frees the characters that repeat another one's drawing
    // The keys people try first: "Save View", "Load View" and the quit question.
    QAction *saveView, *loadView, *quit;
    // Disabled in mega copy mode.
    std::vector<QAction *> normalModeOnly;
    std::vector<QAction *> clipboardActions;
    // Of those, the ones that act on text-mode pixels only (rotations, inverse).
    std::vector<QAction *> textModeOnly;
};

// Places every control at its position with its caption and hint; every control and
// action carries its form name as its object name.
MainControls buildMainLayout(QWidget *window);
MainActions buildMainActions(QWidget *window, const MainControls &c);
