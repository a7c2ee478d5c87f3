#pragma once

#include "FontBuffer.h"
#include "ImageView.h"
#include "Palette.h"
#include "Transform.h"
#include "UndoRing.h"
#include "View.h"

#include <QFont>
#include <QHash>
#include <QPoint>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMimeData;
class QPushButton;
class QTimer;
class QToolButton;
class TAtariColorSelectorForm;
class TExportWindowForm;

enum class TMegaCopyStatus { None, Selecting, Selected, Pasting };

// The modifier keys and mouse buttons held with a mouse event, as the handlers read them.
struct TShiftState
{
    Qt::KeyboardModifiers keys;
    Qt::MouseButtons buttons;
    bool doubleClick = false;
    bool shift() const { return keys.testFlag(Qt::ShiftModifier); }
    bool ctrl() const { return keys.testFlag(Qt::ControlModifier); }
    bool holds(Qt::MouseButton b) const { return buttons.testFlag(b); }
};

// A frame or preview lying over the font panel or the view, in that image's coordinates.
struct TOverlay
{
    QRect rect;
    bool visible = false;
};

// The main window. It holds the whole editor state as plain fields; each group of
// methods below is one part of the editor and they call one another directly.
class TMainForm : public QWidget
{
    Q_OBJECT
public:
    // `arguments` are the command-line arguments without the program name.
    explicit TMainForm(const QStringList &arguments, QWidget *parent = nullptr);
    ~TMainForm() override;

    // The dialogs are created after the main window, as at program start.
    void setDialogs(TExportWindowForm *exportForm, TAtariColorSelectorForm *colorForm);

    // --- editor state ---
    TLineFonts chsline{};
    QString pathf;
    QString fname1;
    QString fname2;
    bool gfx = false;
    quint8 ac = 0;
    TColorRegisters cpal{};
    quint16 selectedCharacterIndex = 0;
    quint16 duplicateCharacterIndex = 0;
    TViewBuffer vw{};
    qint32 clx = 0, cly = 0;
    qint32 clxv = 0, clyv = 0;
    bool clck = false;
    Qt::MouseButton ButtonHeld = Qt::LeftButton;
    bool clckv = false;
    QString clipboardLocal;
    TMegaCopyStatus megaCopyStatus = TMegaCopyStatus::None;
    TMyPalette palette{};
    TRect copyRange{};
    QPoint copyTarget;
    QString fortyBytes;
    TFontBuffer ft{};
    TUndoRing undo;

    // --- controls ---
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

    // Frames and previews over the font panel and the view.
    TOverlay Shape1, ShapeDupes, Shape2, ImageMegacopy;
    TOverlay Shape1v, Shape2v, ImageMegaCopyV;
    QImage megaCopyPicture; // the picture of both previews

    // --- actions ---
    QAction *Previous_char, *Next_char, *Rotate_left, *Rotate_right, *Mirror_horizontal,
        *Mirror_vertical, *Color1, *Color2, *Color3, *Shift_left, *Shift_right, *Shift_up,
        *Shift_down, *Invert, *Clear, *Restore_default, *Restore_lastSaved;
    QAction *Clipboard_copy, *Clipboard_paste, *EscapePressed, *Undo_Font, *Redo_Font;
    std::vector<QAction *> ActionListNormalModeOnly, ActionList2;

    // --- start-up and main window ---
    bool ExtractDefaultFiles();
    void UpdateFormCaption();
    void ConfirmQuit();
    void b_quitClick();
    void b_aboutClick();
    void i_aboMouseDown();
    void Timer1Timer();
    void FormMouseWheel(int delta, Qt::MouseButtons buttons);
    void OpenWithShell(const QUrl &address);

    // --- font files ---
    bool Load_font(const QString &fileName, int number);
    bool Save_font(const QString &fileName, int number);
    void b_load1Click();
    void b_load2Click();
    void b_save1Click();
    void b_save2Click();
    void b_save1asClick();
    void b_save2asClick();
    void b_newClick();
    // Load 1 (number 0, or 2 for a dual font) or Load 2 (number 1) of a chosen file.
    bool loadFontFile(const QString &fileName, int number);
    void b_resdClick();
    void b_ressClick();

    // --- font panel and selection ---
    void RedrawSet();
    void I_fnMouseDown(Qt::MouseButton button, const TShiftState &shift, int x, int y);
    void I_fnMouseMove(const TShiftState &shift, int x, int y);
    void I_fnMouseUp(Qt::MouseButton button, const TShiftState &shift, int x, int y);
    void SetCharCursor();
    void Previous_charExecute();
    void Next_charExecute();
    void SelectCell(int index); // a left click without modifiers at a point of the cell
    // The same click at the selected cell's top-left pixel, as loads and the mode switch do.
    void ReselectAtCellCorner();
    // A press in mega copy mode over the font panel or, with `inView`, over the view.
    void megaCopyPress(bool inView, const TShiftState &shift, int column, int row, int x, int y);
    void growSelectionFrame(TOverlay &frame, int x, int y);
    void finishSelection(int column, int row);

    // --- duplicates ---
    void CheckDuplicate();
    void TimerDuplicatesTimer();
    void cb_dupesClick();

    // --- pixel editor and transformations ---
    QRect DoChar(); // the part of the character's panel cells that changed
    void redrawchar();
    void grid();
    void i_chMouseDown(Qt::MouseButton button, const TShiftState &shift, int x, int y);
    void i_chMouseMove(const TShiftState &shift, int x, int y);
    void i_chMouseUp();
    void Rotate_leftExecute();
    void Rotate_rightExecute();
    void Mirror_horizontalExecute();
    void Mirror_verticalExecute();
    void Shift_leftExecute();
    void b_shrClick();
    void b_shdClick();
    void b_shuClick();
    void b_invClick();
    void b_clrClick();

    // --- colours ---
    bool LoadPalette();
    void redrawpal();
    void SetColor(int colorNum);
    void Ic1MouseDown();
    void Ic2MouseDown();
    void i_colMouseDown(const TShiftState &shift, int x, int y);
    void b_gfxClick();
    void RevalidateCharButtons();
    void DrawColorLabel(QImage &image, int x, int y, int reg, QRgb color);
    void b_colorSwSetupClick();
    void b_colorSwitchClick();
    void ColorSwitch(int idx1, int idx2);
    void lb_cs1Click();
    void lb_cs2Click();
    TRegisterColors registerColors() const { return RegisterColors(palette, cpal); }

    // --- export ---
    void b_exportBMPClick();

    // --- view files ---
    enum class TViewLoad {
        Loaded,  // applied (or an old version skipped)
        Refused, // broken: its message was shown and nothing changed
        Failed,  // unreadable: the error was shown and nothing changed
    };
    TViewLoad LoadViewFile(const QString &filename, bool forceLoadFont);
    void b_lviewClick();
    void b_sviewClick();
    void loadViewFromFile(const QString &fileName); // "Load View" of a chosen file

    // --- view editing ---
    void i_viewMouseDown(Qt::MouseButton button, const TShiftState &shift, int x, int y);
    void i_viewMouseMove(const TShiftState &shift, int x, int y);
    void i_viewMouseUp(Qt::MouseButton button, const TShiftState &shift, int x, int y);
    void i_viewMouseLeave();

    // --- clipboard and mega copy ---
    void Clipboard_copyExecute();
    void Clipboard_copyBlock();
    void b_enterTextMouseDown(Qt::MouseButton button, const TShiftState &shift);
    void Clipboard_copyText(const QString &text, bool inverse);
    void b_pstClick();
    // False when a bad digit stopped the paste (its message was shown).
    bool Clipboard_pasteBlock(bool toView);
    void SpeedButtonMegaCopyClick();
    void EscapePressedExecute();
    void ResetMegaCopyStatus();
    enum class TPreview { Drawn, NotABlock, BadDigits };
    TPreview RevalidateClipboard();

    // --- view ---
    void DefaultView();
    void redrawview();
    void redrawviewchar(const QRect &cellArea = WholeCell);
    void RedrawLineTypes();
    void i_chsetMouseDown(int y);
    void CheckBox40bytesClick();
    quint8 GetActualViewWidth() const;
    void b_clrviewClick();

    // --- undo ---
    void UpdateUndoButtons(bool edited);
    bool CharacterEdited() const { return undo.CharacterEdited(ft, selectedCharacterIndex); }
    void Add2Undo(bool difference) { undo.Add2Undo(ft, difference); }
    void Add2UndoFullDifferenceScan();
    void Undo_FontExecute();
    void Redo_FontExecute();
    void DebugTimerTimer();

    // The address the about picture opens: the manual installed beside the program.
    static QUrl aboutAddress();

signals:
    // The user confirmed the quit question.
    void quitConfirmed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildWindow();
    void buildActions();
    void connectHandlers();
    void FormCreate(const QStringList &arguments);
    bool startFromFonts(bool loadFontFiles);
    void redrawAfterViewLoad();
    bool ask(const QString &question); // Yes/No under the application's title
    void showError(const QString &text);
    void inform(const QString &text);
    void transform(TTransform op);
    void restoreCharacter(const QString &fileName);
    void paintPanelOverlay(QPainter &painter);
    enum class TDrop { None, Font1, Font2, Dual, View };
    TDrop dropAction(const QMimeData *data, QPoint windowPos, QString *file) const;
    void paintViewOverlay(QPainter &painter);
    void fillSwatch(ImageView *swatch, int reg);

    TExportWindowForm *ExportWindowForm = nullptr;
    TAtariColorSelectorForm *AtariColorSelectorForm = nullptr;
    QColor stripInk = Qt::black, stripPaper = Qt::white;
    // The register labels, laid out once for the window's font: a colour change draws
    // eleven of them, and laying text out costs several times more than drawing it.
    QFont labelBaseFont, labelFont;
    std::array<QStaticText, 6> labelTexts;
    std::array<QRect, 6> labelReach; // all a label may paint, from its top-left corner
    // Finished labels on a plain background: most of them show the colour they showed last.
    QHash<quint64, QImage> labelPatches;
};
