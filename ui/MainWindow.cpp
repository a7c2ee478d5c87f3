// The window as a whole: its parts, the wiring of the controls, start-up, the caption, the
// about picture, quitting, the mouse wheel, dropped files and the one redraw entry.
#include "MainWindow.h"

#include "CarriedFiles.h"
#include "Desktop.h"
#include "ExportDialog.h"
#include "FileNames.h"
#include "FontPanel.h"
#include "ImageView.h"
#include "Version.h"
#include "ViewReader.h"
#include "WorkingFiles.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <optional>
#include <system_error>

using namespace glyphor;

namespace {

const QString ApplicationTitle = QStringLiteral("Atari Glyphor");

PointerState pointerOf(const ImageView::Press &p)
{
    return {p.modifiers, p.buttons, p.doubleClick};
}

// A start with one argument opens that file; any other starts from the default view and
// shows the about picture.
bool startsFromFile(const QStringList &arguments)
{
    return arguments.size() == 1;
}

QImage decodeAboutPicture()
{
    return QImage::fromData(readCarriedFile(CarriedFile::AboutPicture), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

// How far an arrow key moves the selection in the font panel: one cell, or one row.
std::optional<int> arrowStep(const QKeyEvent &key)
{
    if (key.modifiers() & ~Qt::KeypadModifier)
        return std::nullopt;
    switch (key.key()) {
    case Qt::Key_Left:
        return -1;
    case Qt::Key_Right:
        return 1;
    case Qt::Key_Up:
        return -PanelColumns;
    case Qt::Key_Down:
        return PanelColumns;
    default:
        return std::nullopt;
    }
}

// Lists move through their items with the arrows, so they keep them while they have the
// focus.
bool takesArrowKeys(const QWidget *control)
{
    return qobject_cast<const QComboBox *>(control) ||
           qobject_cast<const QAbstractItemView *>(control);
}

// Empty when no thread could be started: the picture is then decoded when shown.
std::future<QImage> startDecodingAboutPicture()
{
    try {
        return std::async(std::launch::async, decodeAboutPicture);
    } catch (const std::system_error &) {
        return {};
    }
}

} // namespace

MainWindow::MainWindow(const QStringList &arguments, QWidget *parent)
    : QWidget(parent),
      aboutPictureDecoding(startsFromFile(arguments) ? std::future<QImage>()
                                                     : startDecodingAboutPicture()),
      controls(buildMainLayout(this)), actions(buildMainActions(this, controls)),
      renderer(controls.panelImage->image()), undoButtons(editorDocument, controls, actions),
      fontPanelPart(editorDocument, renderer, controls, frames),
      pixelEditorPart(editorDocument, *this, controls, labels),
      coloursPart(editorDocument, *this, controls, labels),
      screenViewPart(editorDocument, renderer, *this, controls, frames),
      megaCopyController(editorDocument, *this, controls, frames),
      fontFilesPart(editorDocument, *this, controls),
      viewFilesPart(editorDocument, *this, controls), usageLayer(editorDocument, controls)
{
    setAcceptDrops(true);
    connect(&editorDocument, &EditorDocument::changed, this, &MainWindow::redraw);
    connectHandlers();
    qApp->installEventFilter(this);
    // A failing step has shown its error; the window opens all the same.
    startUp(arguments);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

ExportDialog &MainWindow::exportDialog()
{
    if (!madeExportDialog)
        madeExportDialog = new ExportDialog(editorDocument.data().fonts, fontPanelPart.image(),
                                            editorDocument.data().workingFolder, this);
    return *madeExportDialog;
}

void MainWindow::connectHandlers()
{
    const MainControls &c = controls;
    const MainActions &a = actions;
    auto onClick = [this](QAbstractButton *b, auto handler) {
        connect(b, &QAbstractButton::clicked, this, handler);
    };
    onClick(c.newButton, [this] { fontFilesPart.onNewClicked(); });
    onClick(c.load1Button, [this] { fontFilesPart.onLoad1Clicked(); });
    onClick(c.load2Button, [this] { fontFilesPart.onLoad2Clicked(); });
    onClick(c.save1Button, [this] { fontFilesPart.onSave1Clicked(); });
    onClick(c.save2Button, [this] { fontFilesPart.onSave2Clicked(); });
    onClick(c.save1AsButton, [this] { fontFilesPart.onSave1AsClicked(); });
    onClick(c.save2AsButton, [this] { fontFilesPart.onSave2AsClicked(); });
    onClick(c.aboutButton, [this] { onAboutClicked(); });
    onClick(c.quitButton, [this] { onQuitClicked(); });
    onClick(c.modeButton, [this] { coloursPart.onModeClicked(); });
    onClick(c.recolourButton, [this] { coloursPart.onRecolourClicked(); });
    onClick(c.recolourSetupButton, [this] { coloursPart.onRecolourSetupClicked(); });
    onClick(c.clearViewButton, [this] { screenViewPart.onClearViewClicked(); });
    onClick(c.duplicatesBox, [this] { fontPanelPart.onDuplicatesBoxClicked(); });
    onClick(c.loadViewButton, [this] { viewFilesPart.onLoadViewClicked(); });
    onClick(c.exportButton, [this] { onExportClicked(); });
    onClick(c.saveViewButton, [this] { viewFilesPart.onSaveViewClicked(); });
    // "Enter text" acts on the press, where the Shift key asks for inverse text.
    c.enterTextButton->installEventFilter(this);
    connect(c.megaCopyButton, &QToolButton::toggled, this,
            [this](bool on) { megaCopyController.onMegaCopyToggled(on); });
    connect(c.fortyColumnsBox, &QCheckBox::toggled, this,
            [this] { screenViewPart.onFortyColumnsClicked(); });
    connect(c.usageBox, &QCheckBox::toggled, this,
            [this](bool checked) { usageLayer.onUsageBoxToggled(checked); });
    connect(c.recolourList1, &QListWidget::currentRowChanged, this,
            [this] { coloursPart.redrawRecolourSwatch1(); });
    connect(c.recolourList2, &QListWidget::currentRowChanged, this,
            [this] { coloursPart.redrawRecolourSwatch2(); });

    auto onTrigger = [this](QAction *action, auto handler) {
        connect(action, &QAction::triggered, this, handler);
    };
    auto transformBy = [this](Transform op) { return [this, op] { pixelEditorPart.transform(op); }; };
    onTrigger(a.previousCharacter, [this] { editorDocument.selectPrevious(); });
    onTrigger(a.nextCharacter, [this] { editorDocument.selectNext(); });
    onTrigger(a.rotateLeft, transformBy(Transform::RotateLeft));
    onTrigger(a.rotateRight, transformBy(Transform::RotateRight));
    onTrigger(a.mirrorHorizontal, transformBy(Transform::MirrorHorizontal));
    onTrigger(a.mirrorVertical, transformBy(Transform::MirrorVertical));
    onTrigger(a.shiftLeft, transformBy(Transform::ShiftLeft));
    onTrigger(a.shiftRight, transformBy(Transform::ShiftRight));
    onTrigger(a.shiftUp, transformBy(Transform::ShiftUp));
    onTrigger(a.shiftDown, transformBy(Transform::ShiftDown));
    onTrigger(a.invert, transformBy(Transform::Invert));
    onTrigger(a.clear, transformBy(Transform::Clear));
    onTrigger(a.restoreDefault, [this] { fontFilesPart.onRestoreDefaultClicked(); });
    onTrigger(a.restoreSaved, [this] { fontFilesPart.onRestoreSavedClicked(); });
    onTrigger(a.undo, [this] { editorDocument.undoLastStep(); });
    onTrigger(a.redo, [this] { editorDocument.redoStep(); });
    onTrigger(a.copy, [this] { megaCopyController.onCopy(); });
    onTrigger(a.paste, [this] { megaCopyController.onPaste(); });
    onTrigger(a.escape, [this] { megaCopyController.onEscape(); });
    onTrigger(a.runView, [this] { viewFilesPart.runViewInEmulator(); });
    onTrigger(a.saveView, [this] { viewFilesPart.onSaveViewClicked(); });
    onTrigger(a.loadView, [this] { viewFilesPart.onLoadViewClicked(); });
    onTrigger(a.quit, [this] { confirmQuit(); });
    onTrigger(a.openManual, [this] { openManual(); });
    onTrigger(a.compact, [this] { onCompact(); });
    onTrigger(a.colour1, [this] { pixelEditorPart.chooseColour(2); });
    onTrigger(a.colour2, [this] { pixelEditorPart.chooseColour(3); });
    onTrigger(a.colour3, [this] { pixelEditorPart.chooseColour(4); });

    connect(c.aboutTimer, &QTimer::timeout, this, &MainWindow::hideAboutPicture);
    connect(c.duplicatesTimer, &QTimer::timeout, this,
            [this] { fontPanelPart.stepDuplicateMarker(); });
    connect(c.undoDebugTimer, &QTimer::timeout, this, [this] { undoButtons.showDebugList(); });

    c.panelImage->onPress = [this](const ImageView::Press &p) {
        const std::optional<int> cell = FontPanelPart::cellAt(p.pos.x(), p.pos.y());
        if (!cell)
            return;
        editorDocument.select(*cell);
        if (megaCopyController.on())
            megaCopyController.onBlockPress(false, pointerOf(p), *cell % PanelColumns,
                                            *cell / PanelColumns, p.pos.x(), p.pos.y());
    };
    c.panelImage->onMove = [this](Qt::KeyboardModifiers, Qt::MouseButtons, QPoint pos) {
        megaCopyController.panelMove(pos.x(), pos.y());
        usageLayer.hoverPanelCell(FontPanelPart::cellAt(pos.x(), pos.y()));
    };
    c.panelImage->onRelease = [this](Qt::MouseButton, Qt::KeyboardModifiers, Qt::MouseButtons,
                               QPoint pos) {
        if (FontPanelPart::cellAt(pos.x(), pos.y()))
            megaCopyController.finishSelectionAt(pos.x(), pos.y());
    };
    c.panelImage->onLeave = [this] {
        // Leaving the panel leaves the paste frame that follows the pointer.
        frames.hidePanelPaste();
        usageLayer.hoverPanelCell(std::nullopt);
        controls.panelImage->showOverlayMoved();
    };
    c.pixelEditorImage->onPress = [this](const ImageView::Press &p) {
        pixelEditorPart.onPixelEditorPressed(p.button, pointerOf(p), p.pos.x(), p.pos.y());
    };
    c.pixelEditorImage->onMove = [this](Qt::KeyboardModifiers keys, Qt::MouseButtons buttons, QPoint pos) {
        pixelEditorPart.onPixelEditorMoved({keys, buttons}, pos.x(), pos.y());
    };
    c.pixelEditorImage->onRelease = [this](Qt::MouseButton, Qt::KeyboardModifiers, Qt::MouseButtons, QPoint) {
        pixelEditorPart.onPixelEditorReleased();
    };
    c.swatch1->onPress = [this](const ImageView::Press &) { pixelEditorPart.onSwatch1Pressed(); };
    c.swatch2->onPress = [this](const ImageView::Press &) { pixelEditorPart.onSwatch2Pressed(); };
    c.registersImage->onPress = [this](const ImageView::Press &p) {
        coloursPart.onRegistersPressed(pointerOf(p), p.pos.x(), p.pos.y());
    };
    c.aboutPicture->onPress = [this](const ImageView::Press &) { onAboutPicturePressed(); };
    c.lineFontStrip->onPress = [this](const ImageView::Press &p) {
        screenViewPart.onLineFontStripPressed(p.pos.y());
    };
    c.viewImage->onPress = [this](const ImageView::Press &p) {
        const int x = p.pos.x(), y = p.pos.y();
        if (!ScreenViewPart::onCells(x, y))
            return;
        if (megaCopyController.on())
            megaCopyController.onBlockPress(true, pointerOf(p), x / CellSize, y / CellSize, x, y);
        else
            screenViewPart.onViewPressed(p.button, pointerOf(p), x, y);
    };
    c.viewImage->onMove = [this](Qt::KeyboardModifiers, Qt::MouseButtons, QPoint pos) {
        if (megaCopyController.on()) {
            if (!megaCopyController.viewMove(pos.x(), pos.y()))
                return;
        } else {
            screenViewPart.onViewMoved(pos.x(), pos.y());
        }
        screenViewPart.showCellUnder(pos.x(), pos.y());
    };
    c.viewImage->onRelease = [this](Qt::MouseButton, Qt::KeyboardModifiers, Qt::MouseButtons,
                                 QPoint pos) {
        screenViewPart.onViewReleased();
        if (ScreenViewPart::onCells(pos.x(), pos.y()))
            megaCopyController.finishSelectionAt(pos.x(), pos.y());
    };
    c.viewImage->onLeave = [this] {
        frames.hideViewPaste();
        controls.viewImage->showOverlayMoved();
    };
    // The usage marks lie under the frames, which must show wherever they are.
    c.panelImage->paintOverlay = [this](QPainter &p) {
        usageLayer.paintPanel(p);
        frames.paintPanel(p);
    };
    c.viewImage->paintOverlay = [this](QPainter &p) {
        usageLayer.paintView(p);
        frames.paintView(p);
    };
    c.panelImage->overlayArea = [this] { return frames.panelArea(); };
    c.viewImage->overlayArea = [this] { return frames.viewArea(); };
    c.viewImage->setControlsOverMargin(
        {c.enterTextButton, c.clearViewButton, c.loadViewButton, c.saveViewButton});
}

void MainWindow::redraw(DocumentChanges what, const QRect &area)
{
    using Change = DocumentChange;
    const bool megaCopyMode = editorDocument.megaCopyMode();
    if (what & Change::MegaCopyMode) {
        megaCopyController.showMode();
        megaCopyModeChanged(megaCopyMode);
    }
    const bool selectionShown = what.testFlag(Change::Selection) && !megaCopyMode;
    if (what & Change::FontNames)
        updateCaption();
    if (what & (Change::AllCharacters | Change::Registers | Change::Mode))
        fontPanelPart.drawFontPanel();
    if (what & (Change::SelectedCharacter | Change::PaintedPixel))
        fontPanelPart.redrawSelectedCells();
    if (what & Change::LineFonts)
        screenViewPart.redrawLineFontStrip();
    const bool wholeView =
        (what & (Change::AllCharacters | Change::Registers | Change::Mode | Change::LineFonts)) ||
        (what.testFlag(Change::Cells) && area.isEmpty());
    if (wholeView)
        screenViewPart.drawView();
    else if (what & Change::Cells)
        screenViewPart.redrawCells(area);
    if (what & Change::Registers) {
        coloursPart.redrawRegisters();
        pixelEditorPart.redrawSwatches();
    }
    if (what & Change::Palette)
        coloursPart.showPalette();
    if (what & Change::Mode)
        coloursPart.showMode(megaCopyMode);
    if (!wholeView && (what & Change::SelectedCharacter))
        screenViewPart.drawViewCellsOfCharacter();
    if (!wholeView && (what & Change::PaintedPixel))
        screenViewPart.drawViewCellsOfCharacter(area);
    if (selectionShown) {
        fontPanelPart.showSelection();
        megaCopyController.followSelection(editorDocument.selected());
    }
    if ((what & (Change::SelectedCharacter | Change::Registers)) || selectionShown)
        pixelEditorPart.redrawPixelEditor();
    if (what & Change::PaintedPixel)
        pixelEditorPart.redrawPaintedCell();
    if (what & Change::Registers) {
        coloursPart.redrawRecolourSwatch1();
        coloursPart.redrawRecolourSwatch2();
    }
    if (what & Change::Width) {
        screenViewPart.showWidth();
        const bool forty = editorDocument.data().fortyColumns;
        if (forty != viewShownFortyColumns) {
            viewShownFortyColumns = forty;
            setFixedWidth(width() + (forty ? 128 : -128));
        }
    }
    undoButtons.showAvailability();
    if (what & Change::Duplicates)
        fontPanelPart.searchDuplicates();
    usageLayer.follow(what);
    // The frames over both pictures may have moved with any change; the pictures repaint
    // what they redrew.
    controls.panelImage->showOverlayMoved();
    controls.viewImage->showOverlayMoved();
}

void MainWindow::megaCopyModeChanged(bool on)
{
    pixelEditorPart.setVisible(!on);
    enableNormalModeActions(!on);
    if (on) {
        coloursPart.disableRecolour();
        fontPanelPart.enableDuplicates(false);
    } else {
        coloursPart.enableModeCommands();
        fontPanelPart.enableDuplicates(true);
    }
}

void MainWindow::showError(const QString &text)
{
    desktop().inform(this, ApplicationTitle, text, Desktop::Icon::Error);
}

bool MainWindow::ask(const QString &question, Desktop::Answer defaultAnswer)
{
    return desktop().ask(this, ApplicationTitle, question, Desktop::Icon::Question, defaultAnswer);
}

void MainWindow::inform(const QString &text)
{
    desktop().inform(this, ApplicationTitle, text, Desktop::Icon::None);
}

void MainWindow::enableNormalModeActions(bool enabled)
{
    for (QAction *a : actions.normalModeOnly)
        a->setEnabled(enabled);
}

void MainWindow::enableTextModeActions(bool enabled)
{
    for (QAction *a : actions.textModeOnly)
        a->setEnabled(enabled);
}

void MainWindow::startUp(const QStringList &arguments)
{
    pixelEditorPart.setActiveColour(2);
    if (!extractDefaultFiles(*this) || !coloursPart.loadPalette())
        return;
    // The dialogs open where the working files are, never in the program's own folder.
    editorDocument.startEmpty(QDir::currentPath() + u'/');
    if (arguments.size() > 1)
        inform(QStringLiteral("The editor opens one file at a time: %1 are ignored, and it starts "
                              "from its default view.")
                   .arg(u'"' + arguments.join(QStringLiteral("\", \"")) + u'"'));

    // A file that cannot be opened leaves a whole editor all the same, as a start without one.
    if (!startsFromFile(arguments) || !startFromFile(arguments.constFirst())) {
        editorDocument.setWorkingFolder(QDir::currentPath() + u'/');
        controls.aboutTimer->start();
        showAboutPicture();
        fontFilesPart.startFromDefaultView();
    }
    coloursPart.fillRecolourLists();
    editorDocument.takeInitialSnapshot();
}

bool MainWindow::startFromFile(const QString &argument)
{
    editorDocument.setWorkingFolder(folderPart(argument));
    if (glyphor::viewReaderOf(argument) == glyphor::ViewReader::ViewFile) {
        const ViewLoad load = editorDocument.startFromView(argument);
        if (load.outcome != ViewLoad::Outcome::Loaded) {
            showViewStartProblem(*this, load, argument, QString());
            return false;
        }
        // Beside the view, so Save 2 keeps to the view's folder like the names it held.
        editorDocument.nameFont2BesideView(argument, DefaultFontFile);
        return true;
    }
    // Whatever Load View takes but a font load would cut to a font.
    if (glyphor::isLoadViewFile(argument)) {
        fontFilesPart.startFromDefaultView();
        viewFilesPart.loadViewFromFile(argument);
        return true;
    }
    // A dual font fills both fonts; any other file is font 1, with font 2 from "Default.fnt"
    // beside it.
    const glyphor::Result<glyphor::FontLoad> loaded =
        glyphor::inputKindOf(argument) == glyphor::InputKind::DualFont
            ? editorDocument.startFromDualFont(argument)
            : editorDocument.startFromFonts(argument, folderPart(argument) + DefaultFontFile);
    if (!loaded) {
        showError(loaded.error().text);
        return false;
    }
    for (const glyphor::Message &warning : loaded.warnings())
        inform(warning.text);
    pixelEditorPart.drawEmptyGrid();
    screenViewPart.darkenStrip();
    return true;
}

namespace {

// A long name keeps its start and its end, so the caption stays readable.
QString captionName(const QString &fileName)
{
    constexpr qsizetype Longest = 64;
    const QString name = fileNamePart(fileName);
    if (name.size() <= Longest)
        return name;
    return name.left(Longest / 2 - 1) + QChar(0x2026) + name.right(Longest / 2);
}

} // namespace

void MainWindow::updateCaption()
{
    setWindowTitle(QStringLiteral("Atari Glyphor64 v") + versionString() +
                   QStringLiteral(" - ") + captionName(editorDocument.data().fontFile1) + u'/' +
                   captionName(editorDocument.data().fontFile2));
}

void MainWindow::confirmQuit()
{
    if (!ask(QStringLiteral("Are you sure you want to quit?"), Desktop::Answer::No))
        return;
    quitAnswered = true;
    emit quitConfirmed();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!quitAnswered)
        confirmQuit();
    event->setAccepted(quitAnswered);
}

void MainWindow::onQuitClicked()
{
    confirmQuit();
}

void MainWindow::onAboutClicked()
{
    if (controls.aboutPicture->isVisible())
        controls.aboutPicture->hide();
    else
        showAboutPicture();
}

void MainWindow::showAboutPicture()
{
    // A start with a file never shows it, and decodes it only when the user asks for it.
    if (!aboutPictureDecoded) {
        controls.aboutPicture->image() =
            aboutPictureDecoding.valid() ? aboutPictureDecoding.get() : decodeAboutPicture();
        aboutPictureDecoded = true;
    }
    controls.aboutPicture->show();
}

QUrl MainWindow::aboutAddress()
{
    return QUrl::fromLocalFile(QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                               QStringLiteral("/../share/doc/atari-glyphor/"
                                                              "manual.html")));
}

void MainWindow::onAboutPicturePressed()
{
    openManual();
    controls.aboutPicture->hide();
}

void MainWindow::openManual()
{
    const QUrl address = aboutAddress();
    // Without a browser the user can still open the manual by hand, given its file.
    if (!desktop().openUrl(address))
        showError(QStringLiteral("The manual could not be opened: this desktop has no program "
                                 "that opens \"%1\". Open that file in a web browser.")
                      .arg(QDir::toNativeSeparators(address.toLocalFile())));
}

void MainWindow::hideAboutPicture()
{
    controls.aboutPicture->hide();
    controls.aboutTimer->stop();
}

void MainWindow::onExportClicked()
{
    ExportDialog &dialog = exportDialog();
    dialog.preview->clear();
    desktop().execDialog(&dialog);
}

void MainWindow::onCompact()
{
    inform(compactionReportText(editorDocument.compact()));
}

void MainWindow::onWheel(int delta, Qt::MouseButtons buttons)
{
    if (megaCopyController.on())
        return;
    if (buttons.testFlag(Qt::MiddleButton)) {
        if (delta > 0)
            pixelEditorPart.onSwatch1Pressed();
        else
            pixelEditorPart.onSwatch2Pressed();
        return;
    }
    editorDocument.step(delta);
}

void MainWindow::wheelEvent(QWheelEvent *event)
{
    if (megaCopyController.on()) {
        event->ignore();
        return;
    }
    onWheel(event->angleDelta().y(), event->buttons());
    event->accept();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == controls.enterTextButton && event->type() == QEvent::MouseButtonPress &&
        controls.enterTextButton->isEnabled()) {
        auto *press = static_cast<QMouseEvent *>(event);
        megaCopyController.onEnterTextPressed(press->button(), {press->modifiers(), press->buttons()});
        return true;
    }
    // Left to the buttons, the arrows would move the focus between them, and the next
    // Space would press one of them unasked.
    if (event->type() == QEvent::KeyPress && !takesArrowKeys(focusWidget())) {
        auto *widget = qobject_cast<QWidget *>(watched);
        const std::optional<int> step = arrowStep(*static_cast<QKeyEvent *>(event));
        if (widget && widget->window() == this && step) {
            // As comma and full stop, through all cells and not while blocks are copied.
            if (!megaCopyController.on())
                editorDocument.select((editorDocument.selected() + *step + CellCount) % CellCount);
            return true;
        }
    }
    // The wheel belongs to the window whichever control is under the pointer.
    if (event->type() == QEvent::Wheel && watched != this) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this && !megaCopyController.on()) {
            wheelEvent(static_cast<QWheelEvent *>(event));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

MainWindow::DropKind MainWindow::dropAction(const QMimeData *data, QPoint windowPos, QString *file) const
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls()[0].isLocalFile())
        return DropKind::None;
    const QString name = data->urls()[0].toLocalFile();
    if (file)
        *file = name;
    if (glyphor::viewReaderOf(name) == glyphor::ViewReader::ScreenPicture) {
        // A picture becomes the view, so it belongs on the view.
        return ViewArea.contains(windowPos) ? DropKind::Picture : DropKind::None;
    }
    const std::optional<glyphor::InputKind> kind = glyphor::inputKindOf(name);
    if (!kind)
        return DropKind::None;
    switch (*kind) {
    case glyphor::InputKind::DualFont:
        return DropKind::Dual;
    case glyphor::InputKind::Font: {
        // Font 1 is the upper half of the panel, font 2 the lower.
        if (!PanelArea.contains(windowPos))
            return DropKind::None;
        return windowPos.y() - PanelArea.top() < PanelHeight / 2 ? DropKind::Font1 : DropKind::Font2;
    }
    default:
        return DropKind::View;
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // A font may still be dragged onto the panel from elsewhere in the window.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent *event)
{
    if (dropAction(event->mimeData(), event->position().toPoint(), nullptr) != DropKind::None)
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    QString file;
    const DropKind action = dropAction(event->mimeData(), event->position().toPoint(), &file);
    if (action == DropKind::None)
        return;
    event->acceptProposedAction();
    switch (action) {
    case DropKind::Font1:
    case DropKind::Font2:
    case DropKind::Dual: {
        const FontSlot slot = action == DropKind::Font1   ? FontSlot::Font1
                              : action == DropKind::Font2 ? FontSlot::Font2
                                                       : FontSlot::Dual;
        fontFilesPart.loadFontFile(file, slot);
        break;
    }
    case DropKind::View:
    case DropKind::Picture:
        viewFilesPart.loadViewFromFile(file);
        break;
    case DropKind::None:
        break;
    }
}
