#pragma once

#include "FontBuffer.h"

#include <QDialog>
#include <QString>

#include <optional>

class QComboBox;
class QImage;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The export dialog: font, export type and data type are the chosen items of its three
// lists, the preview follows every change. It only reads the font buffer, the font panel
// image and the working folder it was given. Created once and reused; the opener empties the
// preview (preview->clear()) before showing it, every closing resets the two type lists.
class ExportDialog : public QDialog
{
    Q_OBJECT
public:
    ExportDialog(const glyphor::FontBuffer &fonts, const QImage &panel,
                 const QString &workingFolder, QWidget *parent = nullptr);

    void onFontChanged();
    void onTypeChanged();
    void onDataTypeChanged();
    void onExportClicked();
    void onCopyClicked();
    void onCancelClicked();
    void onClosed();
    // True when the key was taken (Ctrl+A selects the whole preview).
    bool onPreviewKey(const QKeyEvent &key);

    // The chosen items: the font, or nothing, and the positions of the others; -1 when the
    // list's text names none of them.
    std::optional<glyphor::FontSlot> chosenFont() const;
    int chosenExportType() const;
    int chosenDataType() const;

    // Every way of closing (Cancel, Esc, the window manager) ends here.
    void done(int r) override;

    QLabel *dataTypeLabel, *fontLabel, *typeLabel;
    QComboBox *fontBox, *typeBox, *dataTypeBox;
    QPushButton *exportButton, *copyButton, *cancelButton;
    QPlainTextEdit *preview;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const glyphor::FontBuffer &fonts;
    const QImage &panel;
    const QString &workingFolder;
};
