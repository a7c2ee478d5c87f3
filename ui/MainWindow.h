#pragma once

#include "ColourLabels.h"
#include "ColoursPart.h"
#include "DocumentRenderer.h"
#include "EditorDocument.h"
#include "FontFilesPart.h"
#include "FontPanelPart.h"
#include "MainLayout.h"
#include "MegaCopyController.h"
#include "Overlays.h"
#include "PixelEditorPart.h"
#include "ScreenViewPart.h"
#include "UndoButtons.h"
#include "UsageLayer.h"
#include "ViewFilesPart.h"
#include "WindowServices.h"

#include <QImage>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <future>

class QMimeData;
class ColourPicker;
class ExportDialog;

// The main window: the layout, the wiring between the controls and the parts that own
// them, start-up, and the one redraw entry, which follows the editor document's changes.
// The parts never see the window or each other.
class MainWindow : public QWidget, private WindowServices
{
    Q_OBJECT
public:
    // `arguments` are the command-line arguments without the program name.
    explicit MainWindow(const QStringList &arguments, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The dialogs are made on first use: nobody sees when, and the window shows sooner.
    ExportDialog &exportDialog();
    ColourPicker &colourPicker() { return coloursPart.colourPicker(); }

    glyphor::EditorDocument &editor() { return editorDocument; }
    const glyphor::EditorDocument &editor() const { return editorDocument; }
    const glyphor::Document &document() const { return editorDocument.data(); }
    const Overlays &overlays() const { return frames; }
    FontPanelPart &fontPanel() { return fontPanelPart; }
    PixelEditorPart &pixelEditor() { return pixelEditorPart; }
    ColoursPart &colours() { return coloursPart; }
    ScreenViewPart &screenView() { return screenViewPart; }
    MegaCopyController &megaCopy() { return megaCopyController; }
    FontFilesPart &fontFiles() { return fontFilesPart; }
    ViewFilesPart &viewFiles() { return viewFilesPart; }
    const FontPanelPart &fontPanel() const { return fontPanelPart; }
    const MegaCopyController &megaCopy() const { return megaCopyController; }
    const UsageLayer &usageMap() const { return usageLayer; }

    void updateCaption();
    void confirmQuit();
    void onQuitClicked();
    void onAboutClicked();
    void onAboutPicturePressed();
    void hideAboutPicture();
    void onWheel(int delta, Qt::MouseButtons buttons);
    void openManual();
    void onExportClicked();
    void onCompact();
    void showAboutPicture();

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
    // Messages under the application's title, and the action groups, for the parts.
    bool ask(const QString &question, Desktop::Answer defaultAnswer) override;
    void showError(const QString &text) override;
    void inform(const QString &text) override;
    QWidget *dialogParent() override { return this; }
    void enableNormalModeActions(bool enabled) override;
    void enableTextModeActions(bool enabled) override;

    // The one redraw entry: redraws what changed, in a fixed order (the font panel before
    // the view, which copies its cells from it).
    void redraw(glyphor::DocumentChanges what, const QRect &area);
    void connectHandlers();
    void megaCopyModeChanged(bool on);
    void startUp(const QStringList &arguments);
    // False, with the message shown, when the file gave nothing to start from.
    bool startFromFile(const QString &argument);
    enum class DropKind
    {
        None,
        Font1,
        Font2,
        Dual,
        View,
        Picture
    };
    DropKind dropAction(const QMimeData *data, QPoint windowPos, QString *file) const;

    // Decoded on another processor while the window is built, when the start shows it.
    std::future<QImage> aboutPictureDecoding;
    MainControls controls;
    MainActions actions;
    // Draws the characters into the panel's picture, which the view copies its cells from.
    glyphor::DocumentRenderer renderer;
    glyphor::EditorDocument editorDocument;
    Overlays frames;
    ColourLabels labels;
    UndoButtons undoButtons;
    FontPanelPart fontPanelPart;
    PixelEditorPart pixelEditorPart;
    ColoursPart coloursPart;
    ScreenViewPart screenViewPart;
    MegaCopyController megaCopyController;
    FontFilesPart fontFilesPart;
    ViewFilesPart viewFilesPart;
    UsageLayer usageLayer;
    bool viewShownFortyColumns = false; // the window's width follows the view's
    ExportDialog *madeExportDialog = nullptr;
    bool aboutPictureDecoded = false;
    // Set by a Yes to the quit question, so the close that quitting brings asks nothing.
    bool quitAnswered = false;
};
