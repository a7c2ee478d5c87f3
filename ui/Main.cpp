// The window as a whole: its parts, the wiring of the controls, start-up, the caption, the
// about picture, quitting, the mouse wheel, dropped files and the one redraw entry.
#include "Main.h"

#include "CarriedFiles.h"
#include "Desktop.h"
#include "ExportWindow.h"
#include "FileNames.h"
#include "FontPanel.h"
#include "ImageView.h"
#include "Version.h"
#include "WorkingFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

using namespace glyphor;

namespace {

const QString ApplicationTitle = QStringLiteral("Atari Glyphor");

TShiftState shiftOf(const ImageView::Press &p)
{
    return {p.modifiers, p.buttons, p.doubleClick};
}

} // namespace

// The actions are built from the controls, and the parts take both. C++ initialises members in the
// order of their declaration, so the class has to declare controls, actions and parts in this
// order too.
TMainForm::TMainForm(const QStringList &arguments, QWidget *parent)
    : QWidget(parent), controls(BuildMainLayout(this)), actions(BuildMainActions(this, controls)),
      undoPart(document_, controls, actions), panelPart(document_, controls, frames),
      pixelPart(document_, controls, labels, *this), colorsPart(document_, *this, controls, labels),
      viewPart(document_, *this, controls, frames), megaCopyPart(document_, *this, controls, frames),
      fontFilesPart(document_, *this, controls), viewFilesPart(document_, *this, controls)
{
    setAcceptDrops(true);
    // Connected before FormCreate runs, so changes announced during start-up are drawn as well.
    connect(&document_, &EditorDocument::changed, this, &TMainForm::redraw);
    megaCopyPart.modeChanged = [this](bool on) { blockCopyModeChanged(on); };
    connectHandlers();
    // Installed on the application, so that eventFilter sees wheel events meant for any control of
    // the window.
    qApp->installEventFilter(this);
    // A failing step has shown its error; the window opens all the same.
    FormCreate(arguments);
}

TMainForm::~TMainForm()
{
    // Taken out first, because eventFilter uses members that are destroyed after this body.
    qApp->removeEventFilter(this);
}

// Built on the first call and then reused; the window is its parent and deletes it. The dialog
// refers to the live fonts and panel image, so it shows later edits without being told.
TExportWindowForm &TMainForm::exportDialog()
{
    if (!ExportWindowForm)
        ExportWindowForm = new TExportWindowForm(document_.data().ft, panelPart.image(), this);
    return *ExportWindowForm;
}

void TMainForm::connectHandlers()
{
    const MainControls &c = controls;
    const MainActions &a = actions;
    // Takes the common base class of Qt's buttons, so push buttons, tool buttons and check boxes
    // can share it.
    auto onClick = [this](QAbstractButton *b, auto handler) {
        connect(b, &QAbstractButton::clicked, this, handler);
    };
    onClick(c.b_new, [this] { fontFilesPart.b_newClick(); });
    onClick(c.b_load1, [this] { fontFilesPart.b_load1Click(); });
    onClick(c.b_load2, [this] { fontFilesPart.b_load2Click(); });
    onClick(c.b_save1, [this] { fontFilesPart.b_save1Click(); });
    onClick(c.b_save2, [this] { fontFilesPart.b_save2Click(); });
    onClick(c.b_save1as, [this] { fontFilesPart.b_save1asClick(); });
    onClick(c.b_save2as, [this] { fontFilesPart.b_save2asClick(); });
    onClick(c.b_about, [this] { b_aboutClick(); });
    onClick(c.b_quit, [this] { b_quitClick(); });
    onClick(c.b_gfx, [this] { colorsPart.b_gfxClick(); });
    onClick(c.b_colorSwitch, [this] { colorsPart.b_colorSwitchClick(); });
    onClick(c.b_colorSwSetup, [this] { colorsPart.b_colorSwSetupClick(); });
    onClick(c.b_clrview, [this] { viewPart.b_clrviewClick(); });
    onClick(c.cb_dupes, [this] { panelPart.cb_dupesClick(); });
    onClick(c.b_lview, [this] { viewFilesPart.b_lviewClick(); });
    onClick(c.b_exportBMP, [this] { b_exportBMPClick(); });
    onClick(c.b_sview, [this] { viewFilesPart.b_sviewClick(); });
    onClick(c.SpeedButtonMegaCopy, [this] { megaCopyPart.SpeedButtonMegaCopyClick(); });
    // "Enter text" acts on the press, where the Shift key asks for inverse text.
    c.b_enterText->installEventFilter(this);
    // Unlike clicked, toggled also fires when code changes the box, so this handler runs then too.
    connect(c.CheckBox40bytes, &QCheckBox::toggled, this,
            [this] { viewPart.CheckBox40bytesClick(); });
    // Fires for a row set by code as well as for one picked by the user; redraw calls the same two
    // handlers when the registers change.
    connect(c.lb_cs1, &QListWidget::currentRowChanged, this, [this] { colorsPart.lb_cs1Click(); });
    connect(c.lb_cs2, &QListWidget::currentRowChanged, this, [this] { colorsPart.lb_cs2Click(); });

    auto onTrigger = [this](QAction *action, auto handler) {
        connect(action, &QAction::triggered, this, handler);
    };
    // Gives back a handler that holds its own copy of op, since the handler lives on after this
    // function has returned.
    auto transformBy = [this](Transform op) { return [this, op] { pixelPart.transform(op); }; };
    onTrigger(a.Previous_char, [this] { document_.selectPrevious(); });
    onTrigger(a.Next_char, [this] { document_.selectNext(); });
    onTrigger(a.Rotate_left, transformBy(Transform::RotateLeft));
    onTrigger(a.Rotate_right, transformBy(Transform::RotateRight));
    onTrigger(a.Mirror_horizontal, transformBy(Transform::MirrorHorizontal));
    onTrigger(a.Mirror_vertical, transformBy(Transform::MirrorVertical));
    onTrigger(a.Shift_left, transformBy(Transform::ShiftLeft));
    onTrigger(a.Shift_right, transformBy(Transform::ShiftRight));
    onTrigger(a.Shift_up, transformBy(Transform::ShiftUp));
    onTrigger(a.Shift_down, transformBy(Transform::ShiftDown));
    onTrigger(a.Invert, transformBy(Transform::Invert));
    onTrigger(a.Clear, transformBy(Transform::Clear));
    onTrigger(a.Restore_default, [this] { fontFilesPart.b_resdClick(); });
    onTrigger(a.Restore_lastSaved, [this] { fontFilesPart.b_ressClick(); });
    onTrigger(a.Undo_Font, [this] { document_.undoLastStep(); });
    onTrigger(a.Redo_Font, [this] { document_.redoStep(); });
    onTrigger(a.Clipboard_copy, [this] { megaCopyPart.Clipboard_copyExecute(); });
    onTrigger(a.Clipboard_paste, [this] { megaCopyPart.b_pstClick(); });
    onTrigger(a.EscapePressed, [this] { megaCopyPart.EscapePressedExecute(); });
    onTrigger(a.Run_view, [this] { viewFilesPart.runViewInEmulator(); });
    onTrigger(a.Save_view, [this] { viewFilesPart.b_sviewClick(); });
    onTrigger(a.Load_view, [this] { viewFilesPart.b_lviewClick(); });
    onTrigger(a.Quit, [this] { ConfirmQuit(); });
    onTrigger(a.Open_manual, [this] { OpenWithShell(aboutAddress()); });
    // The three actions pass 2, 3 and 4; 2 is also the value that FormCreate starts with.
    onTrigger(a.Color1, [this] { pixelPart.SetColor(2); });
    onTrigger(a.Color2, [this] { pixelPart.SetColor(3); });
    onTrigger(a.Color3, [this] { pixelPart.SetColor(4); });

    connect(c.Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    connect(c.TimerDuplicates, &QTimer::timeout, this,
            [this] { panelPart.TimerDuplicatesTimer(); });
    connect(c.DebugTimer, &QTimer::timeout, this, [this] { undoPart.DebugTimerTimer(); });

    c.I_fn->onPress = [this](const ImageView::Press &p) {
        const std::optional<int> cell = FontPanelPart::cellAt(p.pos.x(), p.pos.y());
        if (!cell)
            return;
        // The cell is selected in both modes. In block copy mode redraw leaves the selection's
        // frame and label alone, and the press goes on to megaCopyPart.
        document_.select(*cell);
        // Column and row are taken back out of the cell index, the reverse of cellAt: cell
        // PanelColumns + 2 is column 2 of row 1.
        if (megaCopyPart.on())
            megaCopyPart.megaCopyPress(false, shiftOf(p), *cell % PanelColumns,
                                       *cell / PanelColumns, p.pos.x(), p.pos.y());
    };
    c.I_fn->onMove = [this](Qt::KeyboardModifiers, Qt::MouseButtons, QPoint pos) {
        megaCopyPart.panelMove(pos.x(), pos.y());
    };
    c.I_fn->onRelease = [this](Qt::MouseButton, Qt::KeyboardModifiers, Qt::MouseButtons,
                               QPoint pos) {
        // Qt sends the release to the widget that got the press, even when the pointer has left
        // it, so the position is checked before a selection is finished there.
        if (FontPanelPart::cellAt(pos.x(), pos.y()))
            megaCopyPart.finishSelectionAt(pos.x(), pos.y());
    };
    c.I_fn->onLeave = [this] {
        // Leaving the panel leaves the paste frame that follows the pointer.
        frames.Shape2.visible = frames.ImageMegacopy.visible = false;
        controls.I_fn->update();
    };
    c.i_ch->onPress = [this](const ImageView::Press &p) {
        pixelPart.i_chMouseDown(p.button, shiftOf(p), p.pos.x(), p.pos.y());
    };
    c.i_ch->onMove = [this](Qt::KeyboardModifiers keys, Qt::MouseButtons buttons, QPoint pos) {
        pixelPart.i_chMouseMove({keys, buttons}, pos.x(), pos.y());
    };
    c.i_ch->onRelease = [this](Qt::MouseButton, Qt::KeyboardModifiers, Qt::MouseButtons, QPoint) {
        pixelPart.i_chMouseUp();
    };
    c.Ic1->onPress = [this](const ImageView::Press &) { pixelPart.Ic1MouseDown(); };
    c.Ic2->onPress = [this](const ImageView::Press &) { pixelPart.Ic2MouseDown(); };
    c.i_col->onPress = [this](const ImageView::Press &p) {
        colorsPart.i_colMouseDown(shiftOf(p), p.pos.x(), p.pos.y());
    };
    c.i_abo->onPress = [this](const ImageView::Press &) { i_aboMouseDown(); };
    c.i_chset->onPress = [this](const ImageView::Press &p) {
        viewPart.i_chsetMouseDown(p.pos.y());
    };
    c.i_view->onPress = [this](const ImageView::Press &p) {
        const int x = p.pos.x(), y = p.pos.y();
        // The view has a margin too, so positions off the cells are turned away before they are
        // divided into column and row.
        if (!ScreenViewPart::onCells(x, y))
            return;
        // A press on the view goes to one of two parts: block selection and pasting while the mode
        // is on, drawing otherwise.
        if (megaCopyPart.on())
            megaCopyPart.megaCopyPress(true, shiftOf(p), x / CellSize, y / CellSize, x, y);
        else
            viewPart.i_viewMouseDown(p.button, shiftOf(p), x, y);
    };
    c.i_view->onMove = [this](Qt::KeyboardModifiers, Qt::MouseButtons, QPoint pos) {
        if (megaCopyPart.on()) {
            // When viewMove returns false, the display for the cell under the pointer is left
            // alone as well.
            if (!megaCopyPart.viewMove(pos.x(), pos.y()))
                return;
        } else {
            viewPart.i_viewMouseMove(pos.x(), pos.y());
        }
        viewPart.showCellUnder(pos.x(), pos.y());
    };
    c.i_view->onRelease = [this](Qt::MouseButton, Qt::KeyboardModifiers, Qt::MouseButtons,
                                 QPoint pos) {
        // Called wherever the button is released, so a press begun on the view also ends when the
        // pointer has left the cells. Finishing a block selection does need a cell.
        viewPart.i_viewMouseUp();
        if (ScreenViewPart::onCells(pos.x(), pos.y()))
            megaCopyPart.finishSelectionAt(pos.x(), pos.y());
    };
    c.i_view->onLeave = [this] {
        frames.Shape2v.visible = frames.ImageMegaCopyV.visible = false;
        controls.i_view->update();
    };
    c.I_fn->paintOverlay = [this](QPainter &p) { frames.paintPanel(p); };
    c.i_view->paintOverlay = [this](QPainter &p) { frames.paintView(p); };
}

// Turns the document's change flags into the redrawing they need, and skips partial work that a
// full redraw covers. The area belongs to the Cells and PaintedPixel flags. Several flags may come
// together, so the branches are separate tests and not one choice.
void TMainForm::redraw(DocumentChanges what, const QRect &area)
{
    using Change = DocumentChange;
    const bool blockCopyMode = megaCopyPart.on();
    // False for the whole of block copy mode, so frame, label and pixel editor don't follow the
    // selection there.
    const bool selectionShown = what.testFlag(Change::Selection) && !blockCopyMode;
    if (what & Change::FontNames)
        UpdateFormCaption();
    if (what & (Change::AllCharacters | Change::Registers | Change::Mode))
        panelPart.RedrawSet();
    if (what & (Change::SelectedCharacter | Change::PaintedPixel))
        panelPart.DoChar();
    if (what & Change::LineFonts)
        viewPart.RedrawLineTypes();
    // A Cells change with an empty area stands for the whole view. With a filled area and no other
    // flag of this group, redrawCells repaints that area alone.
    const bool wholeView =
        (what & (Change::AllCharacters | Change::Registers | Change::Mode | Change::LineFonts)) ||
        (what.testFlag(Change::Cells) && area.isEmpty());
    if (wholeView)
        viewPart.redrawview();
    else if (what & Change::Cells)
        viewPart.redrawCells(area);
    if (what & Change::Registers) {
        colorsPart.redrawpal();
        pixelPart.redrawSwatches();
    }
    if (what & Change::Mode)
        colorsPart.showMode(blockCopyMode);
    // A full redraw has already painted the selected character wherever it occurs in the view, so
    // this is left to changes that didn't cause one.
    if (!wholeView && (what & Change::SelectedCharacter))
        viewPart.redrawviewchar();
    // Here the area limits the repainting to what the painted pixel changed.
    if (!wholeView && (what & Change::PaintedPixel))
        viewPart.redrawviewchar(area);
    if (selectionShown) {
        panelPart.showSelection();
        megaCopyPart.followSelection(document_.selected());
    }
    // The pixel editor shows the selected character in the register colours, so its shape, the
    // colours or a new selection each call for a redraw.
    if ((what & (Change::SelectedCharacter | Change::Registers)) || selectionShown)
        pixelPart.redrawchar();
    if (what & Change::PaintedPixel)
        pixelPart.redrawPaintedCell();
    // Both row handlers are run without a row change, so that they work with the new register
    // values.
    if (what & Change::Registers) {
        colorsPart.lb_cs1Click();
        colorsPart.lb_cs2Click();
    }
    if (what & Change::Width) {
        viewPart.showWidth();
        const bool forty = document_.data().fortyColumns;
        // Width can be announced again with the same value, so the window changes size only when
        // the shown state differs. Switching to forty columns adds 128 pixels once, and switching
        // back takes the same 128 away.
        if (forty != viewShownFortyColumns) {
            viewShownFortyColumns = forty;
            setFixedWidth(width() + (forty ? 128 : -128));
        }
    }
    // Done for every change, as nearly any of them can alter what can be undone or redone.
    undoPart.UpdateUndoButtons();
    if (what & Change::Duplicates)
        panelPart.CheckDuplicate();
    // The frames over both pictures may have moved with any change.
    controls.I_fn->update();
    controls.i_view->update();
}

// Called when block copy mode goes on or off. The pixel editor and the actions of normal mode are
// simply reversed; the recolouring and the duplicate marker need different steps for each
// direction.
void TMainForm::blockCopyModeChanged(bool on)
{
    pixelPart.setVisible(!on);
    enableNormalModeActions(!on);
    if (on) {
        colorsPart.disableRecolor();
        panelPart.enableDuplicates(false);
    } else {
        // Selection changes made in block copy mode weren't shown by redraw, so the selection is
        // taken up again on return. The duplicate search comes last and starts from that
        // selection.
        document_.reselect();
        colorsPart.RevalidateCharButtons();
        panelPart.enableDuplicates(true);
    }
}

void TMainForm::showError(const QString &text)
{
    desktop().inform(this, ApplicationTitle, text, Desktop::Icon::Error);
}

bool TMainForm::ask(const QString &question, Desktop::Answer defaultAnswer)
{
    return desktop().ask(this, ApplicationTitle, question, Desktop::Icon::Question, defaultAnswer);
}

void TMainForm::inform(const QString &text)
{
    desktop().inform(this, ApplicationTitle, text, Desktop::Icon::None);
}

void TMainForm::enableNormalModeActions(bool enabled)
{
    for (QAction *a : actions.ActionListNormalModeOnly)
        a->setEnabled(enabled);
}

void TMainForm::enableTextModeActions(bool enabled)
{
    for (QAction *a : actions.textModeOnly)
        a->setEnabled(enabled);
}

// Start-up in steps that build on each other: default files and palette, an empty document, then
// the fonts or view to open, and last the recolour lists and the first snapshot. A failing step
// returns at once and leaves out the later ones.
void TMainForm::FormCreate(const QStringList &arguments)
{
    pixelPart.setActiveColor(2);
    // The palette is loaded only after the extraction has succeeded, because || stops at the first
    // true side.
    if (!extractDefaultFiles(*this) || !colorsPart.LoadPalette())
        return;
    // The dialogs open where the working files are, never in the program's own folder.
    document_.startEmpty(QDir::currentPath() + u'/');

    // Exactly one argument is taken as a file to open. None, or more than one, starts with the
    // default view.
    if (arguments.size() == 1) {
        const QString argument = arguments.constFirst();
        // The folder part has to end in a separator, as the default font's name is appended to it
        // directly further down.
        document_.setWorkingFolder(folderPart(argument));
        // A name of no recognised kind is tried as a font, so it loads as font 1 or ends in the
        // error below.
        const glyphor::InputKind kind =
            glyphor::inputKindOf(argument).value_or(glyphor::InputKind::Font);
        if (kind == glyphor::InputKind::AtrView) {
            const ViewLoad load = document_.startFromView(argument);
            showViewLoadProblem(*this, load);
            if (load.outcome == ViewLoad::Outcome::Failed)
                return;
            // Beside the view, so Save 2 keeps to the view's folder like the names it held.
            document_.nameFont2BesideView(argument, DefaultFontFile);
        } else {
            // A dual font fills both fonts; any other file is font 1, with font 2 from
            // "Default.fnt" beside it.
            const glyphor::Result<glyphor::FontLoad> loaded =
                kind == glyphor::InputKind::DualFont
                    ? document_.startFromDualFont(argument)
                    : document_.startFromFonts(argument, folderPart(argument) + DefaultFontFile);
            if (!loaded) {
                showError(loaded.error().text);
                return;
            }
            for (const glyphor::Message &warning : loaded.warnings())
                inform(warning.text);
            pixelPart.grid();
            viewPart.darkenStrip();
        }
    } else {
        // The about picture is shown only on a start without a file, and Timer1 hides it again.
        controls.Timer1->start();
        showAboutPicture();
        const ViewLoad load = document_.startFromView(DefaultViewFile);
        showViewLoadProblem(*this, load);
        if (load.outcome == ViewLoad::Outcome::Failed)
            return;
        // Makes sure font 1 has a file of its own; one that is already there is left as it is.
        if (!fontFilesPart.saveFontWhenMissing(FontSlot::Font1))
            return;
    }
    colorsPart.fillRecolorLists();
    // Comes after all loading, so the first snapshot holds the opened fonts and not the empty
    // document.
    document_.takeInitialSnapshot();
}

namespace {

// A long name keeps its start and its end, so the caption stays readable.
QString captionName(const QString &fileName)
{
    constexpr qsizetype Longest = 64;
    const QString name = fileNamePart(fileName);
    if (name.size() <= Longest)
        return name;
    // Example: a name of 100 characters keeps its first 31 and its last 32; with the ellipsis
    // between them that makes 64, the limit. The file extension survives in the end part.
    return name.left(Longest / 2 - 1) + QChar(0x2026) + name.right(Longest / 2);
}

} // namespace

void TMainForm::UpdateFormCaption()
{
    setWindowTitle(QStringLiteral("Atari Glyphor64 v") + GetVersionString() +
                   QStringLiteral(" - ") + captionName(document_.data().fname1) + u'/' +
                   captionName(document_.data().fname2));
}

// Doesn't close the window itself: a Yes is announced by the signal, and its receiver does the
// rest. No is the preset answer.
void TMainForm::ConfirmQuit()
{
    if (ask(QStringLiteral("Are you sure you want to quit?"), Desktop::Answer::No))
        emit quitConfirmed();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Ignored whatever the answer, since an accepted event would close the window without waiting
    // for the question. Quitting goes through quitConfirmed alone.
    event->ignore();
    ConfirmQuit();
}

void TMainForm::b_quitClick()
{
    ConfirmQuit();
}

void TMainForm::b_aboutClick()
{
    if (controls.i_abo->isVisible())
        controls.i_abo->hide();
    else
        showAboutPicture();
}

void TMainForm::showAboutPicture()
{
    // Decoded when first shown: a start with a file never shows it.
    if (!aboutPictureDecoded) {
        // Assigned through the reference that image() returns, which replaces the view's own
        // picture. The conversion keeps the RGB32 format that ImageView starts with.
        controls.i_abo->image() =
            QImage::fromData(readCarriedFile(CarriedFile::AboutPicture), "PNG")
                .convertToFormat(QImage::Format_RGB32);
        aboutPictureDecoded = true;
    }
    controls.i_abo->show();
}

QUrl TMainForm::aboutAddress()
{
    // The manual is found relative to the program's folder: /usr/bin gives
    // /usr/share/doc/atari-glyphor/manual.html, once cleanPath has resolved the "..".
    return QUrl::fromLocalFile(QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                               QStringLiteral("/../share/doc/atari-glyphor/"
                                                              "manual.html")));
}

// A click on the picture opens the manual, just as the Open_manual action does, and puts the
// picture away.
void TMainForm::i_aboMouseDown()
{
    OpenWithShell(aboutAddress());
    controls.i_abo->hide();
}

void TMainForm::OpenWithShell(const QUrl &address)
{
    desktop().openUrl(address);
}

void TMainForm::Timer1Timer()
{
    controls.i_abo->hide();
    // Stopped after its first timeout; a repeating timer would otherwise hide a picture that the
    // user opened later.
    controls.Timer1->stop();
}

void TMainForm::b_exportBMPClick()
{
    TExportWindowForm &dialog = exportDialog();
    // The dialog is reused, so its preview may still hold the text of the last export.
    dialog.MemoExport->clear();
    desktop().execDialog(&dialog);
}

// With the middle button held, the wheel acts like a press on one of the two swatches: up for Ic1,
// down for Ic2. Otherwise it steps through the characters.
void TMainForm::FormMouseWheel(int delta, Qt::MouseButtons buttons)
{
    if (megaCopyPart.on())
        return;
    if (buttons.testFlag(Qt::MiddleButton)) {
        if (delta > 0)
            pixelPart.Ic1MouseDown();
        else
            pixelPart.Ic2MouseDown();
        return;
    }
    document_.step(delta);
}

void TMainForm::wheelEvent(QWheelEvent *event)
{
    // Ignoring the event lets Qt offer it to a parent widget. Accepting it would mark the wheel as
    // used although nothing happened.
    if (megaCopyPart.on()) {
        event->ignore();
        return;
    }
    FormMouseWheel(event->angleDelta().y(), event->buttons());
    event->accept();
}

// Serves two registrations, the application's and that of the "Enter text" button. The
// application's filter comes first, and a true from it ends the delivery, so one press runs the
// handler once.
bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // A filter sees a press before the button can turn it down for being disabled, so that state
    // is tested here.
    if (watched == controls.b_enterText && event->type() == QEvent::MouseButtonPress &&
        controls.b_enterText->isEnabled()) {
        auto *press = static_cast<QMouseEvent *>(event);
        megaCopyPart.b_enterTextMouseDown(press->button(), {press->modifiers(), press->buttons()});
        // The button itself doesn't get the press, so it neither goes down nor sends clicked.
        return true;
    }
    // The wheel belongs to the window whichever control is under the pointer.
    if (event->type() == QEvent::Wheel && watched != this) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // The window test leaves dialogs their own wheel, so the export preview still scrolls. In
        // block copy mode the control under the pointer keeps the wheel as well.
        if (widget && widget->window() == this && !megaCopyPart.on()) {
            wheelEvent(static_cast<QWheelEvent *>(event));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Decides what a dropped file would do at a given point of the window. Both the drag and the drop
// ask here, so the pointer shows beforehand whether a drop will be taken. The file name may be
// filled in even when the result is None, so it counts only together with another result.
TMainForm::TDrop TMainForm::dropAction(const QMimeData *data, QPoint windowPos, QString *file) const
{
    // The order of the tests matters: data may be null, and the first URL is looked at only once
    // there is known to be exactly one.
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls()[0].isLocalFile())
        return TDrop::None;
    const QString name = data->urls()[0].toLocalFile();
    if (file)
        *file = name;
    if (ViewFilesPart::isScreenPicture(name)) {
        // A picture becomes the view, so it belongs on the view.
        const QRect view(controls.i_view->imageTopLeft(), QSize(ViewWidth, ViewHeight));
        return view.contains(windowPos) ? TDrop::Picture : TDrop::None;
    }
    const std::optional<glyphor::InputKind> kind = glyphor::inputKindOf(name);
    if (!kind)
        return TDrop::None;
    switch (*kind) {
    case glyphor::InputKind::DualFont:
        // A dual font replaces both fonts, so it may be dropped anywhere on the window; a view
        // file may too.
        return TDrop::Dual;
    case glyphor::InputKind::Font: {
        // Font 1 is the upper half of the panel, font 2 the lower.
        const QPoint p = windowPos - controls.I_fn->imageTopLeft();
        // The lower bounds are tested here as well, because p is negative left of the panel or
        // above it.
        if (p.x() < 0 || p.x() >= PanelWidth || p.y() < 0 || p.y() >= PanelHeight)
            return TDrop::None;
        // The middle line belongs to font 2: y = PanelHeight / 2 - 1 is the last row of pixels for
        // font 1.
        return p.y() < PanelHeight / 2 ? TDrop::Font1 : TDrop::Font2;
    }
    default:
        return TDrop::View;
    }
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    // A font may still be dragged onto the panel from elsewhere in the window.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// Asked anew for each position, so the same font file is accepted over the panel and refused
// beside it.
void TMainForm::dragMoveEvent(QDragMoveEvent *event)
{
    if (dropAction(event->mimeData(), event->position().toPoint(), nullptr) != TDrop::None)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    QString file;
    // Worked out again from the place of the drop, which also supplies the file name that the move
    // events didn't need.
    const TDrop action = dropAction(event->mimeData(), event->position().toPoint(), &file);
    if (action == TDrop::None)
        return;
    event->acceptProposedAction();
    switch (action) {
    case TDrop::Font1:
    case TDrop::Font2:
    case TDrop::Dual: {
        const FontSlot slot = action == TDrop::Font1   ? FontSlot::Font1
                              : action == TDrop::Font2 ? FontSlot::Font2
                                                       : FontSlot::Dual;
        fontFilesPart.loadFontFile(file, slot);
        break;
    }
    case TDrop::View:
    // View files and pictures share one loader; the two results differ only in where a drop is
    // allowed.
    case TDrop::Picture:
        viewFilesPart.loadViewFromFile(file);
        break;
    case TDrop::None:
        break;
    }
}
