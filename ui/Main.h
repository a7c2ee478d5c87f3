#pragma once

#include "ColorsPart.h"
#include "Document.h"
#include "FontFilesPart.h"
#include "FontPanelPart.h"
#include "MainLayout.h"
#include "MegaCopyPart.h"
#include "Overlays.h"
#include "PixelEditorPart.h"
#include "Redraw.h"
#include "ScreenViewPart.h"
#include "UndoPart.h"
#include "ViewFilesPart.h"

#include <QStringList>
#include <QUrl>
#include <QWidget>

class QMimeData;
class TAtariColorSelectorForm;
class TExportWindowForm;

// The main window: the layout, the wiring between the controls and the parts that own
// them, start-up, and the one redraw entry. The editor's state is the document; each part
// keeps its own state privately.
class TMainForm : public QWidget
{
    Q_OBJECT
public:
    // `arguments` are the command-line arguments without the program name.
    explicit TMainForm(const QStringList &arguments, QWidget *parent = nullptr);
    ~TMainForm() override;

    // The dialogs are made on first use: nobody sees when, and the window shows sooner.
    TExportWindowForm &exportDialog();
    TAtariColorSelectorForm &colorSelector();

    glyphor::Document &document() { return doc; }
    const glyphor::Document &document() const { return doc; }
    Overlays &overlays() { return frames; }
    const Overlays &overlays() const { return frames; }
    FontPanelPart &fontPanel() { return panelPart; }
    PixelEditorPart &pixelEditor() { return pixelPart; }
    ColorsPart &colors() { return colorsPart; }
    ScreenViewPart &screenView() { return viewPart; }
    MegaCopyPart &megaCopy() { return megaCopyPart; }
    FontFilesPart &fontFiles() { return fontFilesPart; }
    ViewFilesPart &viewFiles() { return viewFilesPart; }
    UndoPart &undo() { return undoPart; }
    const FontPanelPart &fontPanel() const { return panelPart; }
    const MegaCopyPart &megaCopy() const { return megaCopyPart; }
    const UndoPart &undo() const { return undoPart; }

    // Redraws what changed, in the fixed order Redraw names.
    void refresh(Redraws what);
    glyphor::RegisterColors registerColors() const { return doc.registerColors(); }

    // Messages under the application's title.
    bool ask(const QString &question); // Yes/No
    void showError(const QString &text);
    void inform(const QString &text);

    // The actions that mega copy mode turns off, and those of text-mode pixels only.
    void enableNormalModeActions(bool enabled);
    void enableTextModeActions(bool enabled);

    bool ExtractDefaultFiles();
    void UpdateFormCaption();
    void ConfirmQuit();
    void b_quitClick();
    void b_aboutClick();
    void i_aboMouseDown();
    void Timer1Timer();
    void FormMouseWheel(int delta, Qt::MouseButtons buttons);
    void OpenWithShell(const QUrl &address);
    void b_exportBMPClick();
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
    void connectHandlers();
    void FormCreate(const QStringList &arguments);
    bool startFromFonts(bool loadFontFiles);
    enum class TDrop
    {
        None,
        Font1,
        Font2,
        Dual,
        View,
        Picture
    };
    TDrop dropAction(const QMimeData *data, QPoint windowPos, QString *file) const;

    MainControls controls;
    MainActions actions;
    glyphor::Document doc;
    Overlays frames;
    UndoPart undoPart;
    FontPanelPart panelPart;
    PixelEditorPart pixelPart;
    ColorsPart colorsPart;
    ScreenViewPart viewPart;
    MegaCopyPart megaCopyPart;
    FontFilesPart fontFilesPart;
    ViewFilesPart viewFilesPart;
    TExportWindowForm *ExportWindowForm = nullptr;
    TAtariColorSelectorForm *AtariColorSelectorForm = nullptr;
    bool aboutPictureDecoded = false;
};
