#pragma once

#include "FontBuffer.h"

#include <QDialog>

class QComboBox;
class QImage;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The export dialog: font, export type and data type are the chosen items of its three
// lists, the preview follows every change. It only reads the font buffer and the font
// panel image it was given. Created once and reused; the opener empties the preview
// (MemoExport->clear()) before showing it, every closing resets the two type lists.
class TExportWindowForm : public QDialog
{
    Q_OBJECT
public:
    TExportWindowForm(const glyphor::FontBuffer &ft, const QImage &panel,
                      QWidget *parent = nullptr);

    void ComboBoxFontNumberChange();
    void ComboBoxExportTypeChange();
    void ComboBoxDataTypeChange();
    void Button_ExportClick();
    void ButtonCopyClipboardClick();
    void Button_CancelClick();
    void FormClose();
    // True when the key was taken (Ctrl+A selects the whole preview).
    bool MemoExportKeyPress(const QKeyEvent &key);

    // The positions of the chosen items; -1 when the list's text names none of them.
    int chosenFont() const;
    int chosenExportType() const;
    int chosenDataType() const;

    // Every way of closing (Cancel, Esc, the window manager) ends here.
    void done(int r) override;

    QLabel *Label3, *Label1, *Label2;
    QComboBox *ComboBoxFontNumber, *ComboBoxExportType, *ComboBoxDataType;
    QPushButton *Button_Export, *ButtonCopyClipboard, *Button_Cancel;
    QPlainTextEdit *MemoExport;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const glyphor::FontBuffer &ft;
    const QImage &panel;
};
