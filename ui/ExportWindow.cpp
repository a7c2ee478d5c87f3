/*
 * Turns the chosen font, export type and data type into a text preview, a saved file or clipboard
 * text. A change of the font or data type leads to ComboBoxDataTypeChange, which generates the
 * preview anew; a change of the export type first refills the data type list, since the types
 * offer different formats, and then goes the same way. The three chosen functions supply the
 * positions for preview and export alike, so both work from the same state of the lists. The
 * document's fonts are read at each preview or export, and done() resets both type lists for the
 * next opening.
 */
#include "ExportWindow.h"

#include "ConfirmationNote.h"
#include "Desktop.h"
#include "ExportGenerators.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

using namespace glyphor;

namespace {

const QString Caption = QStringLiteral("Atari Glyphor");
const QString SelectAnItem = QStringLiteral("Select an item");

const QString ListingHelp =
    QStringLiteral("This export option generates basic .LST file that can be easily incorporated "
                   "to your own basic source with ENTER \"D:filename.LST\". Export file contains "
                   "Basic lines 0 to 11 with assembly routine that very quickly deploys font to "
                   "memtop.");

QLabel *label(QWidget *parent, int x, int y, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// The list is editable, so its text and its current index can disagree; the handlers therefore ask
// chosen() and don't read currentIndex() themselves.
QComboBox *list(QWidget *parent, int x, int y, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->setGeometry(x, y, 145, 21);
    c->setEditable(true);
    // Typed text never becomes an item, and adding items to an empty list chooses none.
    c->setInsertPolicy(QComboBox::NoInsert);
    // Set before the items are added: with a placeholder present, filling an empty combo box
    // leaves its index at -1.
    c->setPlaceholderText(SelectAnItem);
    c->addItems(items);
    return c;
}

// SP_CustomBase, the default, stands for "no icon".
QPushButton *button(QWidget *parent, int x, int y, const QString &caption,
                    QStyle::StandardPixmap picture = QStyle::SP_CustomBase)
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(x, y, 81, 25);
    if (picture != QStyle::SP_CustomBase)
        b->setIcon(parent->style()->standardIcon(picture));
    return b;
}

// The position of the list's chosen item, or -1 when its text has been typed over.
int chosen(const QComboBox *c)
{
    // Example: with "Assembler" chosen the index is 1; once the text is cut to "Assemble" the
    // index is still 1, but the texts differ and the result is -1.
    const int i = c->currentIndex();
    return i >= 0 && c->currentText() == c->itemText(i) ? i : -1;
}

} // namespace

// The font buffer and the panel image are kept as references, so both have to outlive the dialog.
// The controls get their first values before any handler is connected.
TExportWindowForm::TExportWindowForm(const FontBuffer &ft, const QImage &panel, QWidget *parent)
    : QDialog(parent), ft(ft), panel(panel)
{
    setWindowTitle(QStringLiteral("Export to ..."));
    // CustomizeWindowHint drops the default title bar hints, so the title has to be asked for
    // again.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(358, 436);
    move(505, 354);
    setFont(QFont(QStringLiteral("Sans Serif"), 8));

    Label3 = label(this, 8, 13, QStringLiteral("Select font :"));
    ComboBoxFontNumber = list(this, 104, 8, {QStringLiteral("1"), QStringLiteral("2")});
    // Font 1 is chosen from the start, which leaves the export type as the one choice needed
    // before a preview or an export.
    ComboBoxFontNumber->setCurrentIndex(0);

    Label1 = label(this, 8, 46, QStringLiteral("Export font to :"));
    ComboBoxExportType =
        list(this, 104, 43,
             {QStringLiteral("Image BMP"), QStringLiteral("Assembler"), QStringLiteral("Action! "),
              QStringLiteral("Atari Basic"), QStringLiteral("FastBasic"),
              QStringLiteral("MADS dta"), QStringLiteral("Basic listing file")});
    // The index goes first: setting it to -1 also empties the edit text, which would wipe out the
    // prompt set below.
    ComboBoxExportType->setCurrentIndex(-1);
    ComboBoxExportType->setEditText(SelectAnItem);

    Label2 = label(this, 8, 78, QStringLiteral("Data type :"));
    ComboBoxDataType = list(this, 104, 75, {});
    ComboBoxDataType->setEditText(SelectAnItem);
    ComboBoxDataType->setEnabled(false);

    Button_Export = button(this, 269, 8, QStringLiteral("Save as..."), QStyle::SP_DialogSaveButton);
    // Saving needs an export type, so the button stays off until a type handler finds one chosen.
    Button_Export->setEnabled(false);
    ButtonCopyClipboard = button(this, 269, 42, QStringLiteral("To Clipboard"));
    Button_Cancel = button(this, 269, 73, QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton);

    MemoExport = new QPlainTextEdit(this);
    MemoExport->setGeometry(8, 104, 342, 324);
    MemoExport->setReadOnly(true);
    MemoExport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoExport->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The filter sees key presses before the preview does, which is how MemoExportKeyPress gets
    // them.
    MemoExport->installEventFilter(this);

    // A choice from the list and typing over the text both count as a change; the
    // handlers' own changes to the lists do not.
    const auto onChange = [this](QComboBox *c, void (TExportWindowForm::*handler)()) {
        // The signal activated comes from a user's pick and not from setCurrentIndex; textEdited
        // likewise ignores setEditText. Refilling a list inside a handler thus can't call the
        // handlers again.
        connect(c, &QComboBox::activated, this, handler);
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, c, handler](const QString &t) {
            // Typing an item's exact text chooses that item.
            const int i = c->findText(t, Qt::MatchExactly);
            // Typing "FastBasic" over "Assembler" moves the index from 1 to 4, so chosen() finds
            // text and index in agreement. If the index is right already, the restored text alone
            // is enough.
            if (i >= 0 && i != c->currentIndex())
                c->setCurrentIndex(i);
            (this->*handler)();
        });
    };
    onChange(ComboBoxFontNumber, &TExportWindowForm::ComboBoxFontNumberChange);
    onChange(ComboBoxExportType, &TExportWindowForm::ComboBoxExportTypeChange);
    onChange(ComboBoxDataType, &TExportWindowForm::ComboBoxDataTypeChange);
    connect(Button_Export, &QPushButton::clicked, this, &TExportWindowForm::Button_ExportClick);
    connect(ButtonCopyClipboard, &QPushButton::clicked, this,
            &TExportWindowForm::ButtonCopyClipboardClick);
    connect(Button_Cancel, &QPushButton::clicked, this, &TExportWindowForm::Button_CancelClick);
}

int TExportWindowForm::chosenFont() const
{
    return chosen(ComboBoxFontNumber);
}

int TExportWindowForm::chosenExportType() const
{
    return chosen(ComboBoxExportType);
}

int TExportWindowForm::chosenDataType() const
{
    return chosen(ComboBoxDataType);
}

void TExportWindowForm::ComboBoxFontNumberChange()
{
    ComboBoxDataTypeChange();
}

// Rebuilds the data type list for the new export type. While the typed text names no type, nothing
// is touched, and Button_ExportClick makes its own check before it writes.
void TExportWindowForm::ComboBoxExportTypeChange()
{
    const int type = chosenExportType();
    if (type < 0)
        return;
    // Emptied first, as addItems appends to what the list holds.
    ComboBoxDataType->clear();
    ComboBoxDataType->clearEditText();
    ComboBoxDataType->setEnabled(true);
    // Fills the list and chooses its first item, so chosenDataType() gives 0 from here on. With
    // choice false the list is greyed out and merely shows the single format of the type.
    const auto offer = [this](const QStringList &items, bool choice) {
        ComboBoxDataType->addItems(items);
        ComboBoxDataType->setCurrentIndex(0);
        ComboBoxDataType->setEnabled(choice);
    };
    // List positions are compared with the Export constants, so the order of the items in the
    // constructor and the values of the constants have to stay in step.
    switch (type) {
    case ExportImageBmp:
        offer({QStringLiteral("Binary")}, false);
        // This stays empty, because the ComboBoxDataTypeChange call at the end writes a preview
        // just for the types from ExportAssembler to ExportMadsDta. The help text of the listing
        // type stays for the same reason.
        MemoExport->clear();
        break;
    case ExportAssembler:
    case ExportAction:
    case ExportMadsDta:
        ComboBoxDataType->setEditText(SelectAnItem);
        offer({QStringLiteral("Byte in decimal"), QStringLiteral("Byte in hexadecimal")}, true);
        break;
    case ExportAtariBasic:
    case ExportFastBasic:
        offer({QStringLiteral("Byte in decimal")}, false);
        break;
    case ExportBasicListingFile:
        offer({QStringLiteral("Basic listing")}, false);
        MemoExport->setPlainText(ListingHelp);
        break;
    }
    Button_Export->setEnabled(true);
    // Comes last, so that the preview is generated with the data type that was just chosen.
    ComboBoxDataTypeChange();
}

// Also does the work of a font change. If the font or the type isn't a listed item, the last
// preview stays in place.
void TExportWindowForm::ComboBoxDataTypeChange()
{
    const int type = chosenExportType();
    if (type >= 0)
        Button_Export->setEnabled(true);
    const int font = chosenFont();
    if (type >= ExportAssembler && type <= ExportMadsDta && font >= 0)
        MemoExport->setPlainText(ExportFontTextPreview(ft, font, type, chosenDataType()));
}

void TExportWindowForm::Button_ExportClick()
{
    const int font = chosenFont();
    const int type = chosenExportType();
    // The button can still be enabled after the text of a list was typed over, so both choices are
    // checked before a file name is asked for.
    if (font < 0 || type < 0)
        return;
    const QString extension = type == ExportImageBmp           ? QStringLiteral("bmp")
                              : type == ExportBasicListingFile ? QStringLiteral("lst")
                                                               : QStringLiteral("txt");
    // Positions count from 0, the shown number from 1: position 0 with a text type gives "Font1
    // (*.txt)".
    const QString filter = QStringLiteral("Font%1 (*.%2)").arg(font + 1).arg(extension);
    const QString fileName = desktop().saveFileName(this, QString(), filter, extension);
    // An empty name means that no file was chosen, so the export ends without a message.
    if (fileName.isEmpty())
        return;
    // The bitmap is made from the panel's picture, the listing and the text from the font data.
    // All three report through the same status, which is examined once below.
    glyphor::Status written = glyphor::success();
    if (type == ExportImageBmp)
        written = ExportFontBitmap(font, fileName, panel);
    else if (type == ExportBasicListingFile)
        written = ExportBasicListing(ft, font, fileName);
    else
        written = ExportFontText(ft, font, fileName, type, chosenDataType());
    if (!written) {
        desktop().inform(this, Caption, written.error().text, Desktop::Icon::Error);
        return;
    }
    desktop().showNote(Button_Export, noteOnFile(QStringLiteral("Saved"), fileName));
}

void TExportWindowForm::ButtonCopyClipboardClick()
{
    // The preview shows the generated text; its line breaks go back to CR LF.
    QString text = MemoExport->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    desktop().setClipboardText(text);
}

void TExportWindowForm::Button_CancelClick()
{
    // Leads to done(), which does the resetting.
    reject();
}

// Brings both type lists back to no choice and leaves the font choice as it was. The prompts are
// set after the indices, since an index of -1 empties the text.
void TExportWindowForm::FormClose()
{
    Button_Export->setEnabled(false);
    ComboBoxExportType->setCurrentIndex(-1);
    ComboBoxDataType->setCurrentIndex(-1);
    ComboBoxDataType->setEnabled(false);
    ComboBoxExportType->setEditText(QStringLiteral("select an item"));
    ComboBoxDataType->setEditText(QStringLiteral("select an item"));
}

bool TExportWindowForm::MemoExportKeyPress(const QKeyEvent &key)
{
    // Ctrl+A can arrive as the control character U+0001; the second test covers the platform's own
    // key for selecting everything.
    if (key.text() != QChar(1) && !key.matches(QKeySequence::SelectAll))
        return false;
    MemoExport->selectAll();
    return true;
}

void TExportWindowForm::done(int r)
{
    // Reset before the base class hides the dialog and ends its event loop.
    FormClose();
    QDialog::done(r);
}

bool TExportWindowForm::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, so the event really is a key event there. True keeps a
    // taken key from the preview.
    if (watched == MemoExport && event->type() == QEvent::KeyPress &&
        MemoExportKeyPress(*static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}
