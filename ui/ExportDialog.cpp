#include "ExportDialog.h"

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
                   "Basic lines 0 to 13 with assembly routine that very quickly deploys font to "
                   "memtop.");

QLabel *label(QWidget *parent, int x, int y, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QComboBox *list(QWidget *parent, int x, int y, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->setGeometry(x, y, 145, 21);
    c->setEditable(true);
    // Typed text never becomes an item, and adding items to an empty list chooses none.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setPlaceholderText(SelectAnItem);
    c->addItems(items);
    return c;
}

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
    const int i = c->currentIndex();
    return i >= 0 && c->currentText() == c->itemText(i) ? i : -1;
}

} // namespace

ExportDialog::ExportDialog(const FontBuffer &fonts, const QImage &panel,
                           const QString &workingFolder, QWidget *parent)
    : QDialog(parent), fonts(fonts), panel(panel), workingFolder(workingFolder)
{
    setWindowTitle(QStringLiteral("Export to ..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(358, 436);
    move(505, 354);
    setFont(QFont(QStringLiteral("Sans Serif"), 8));

    dataTypeLabel = label(this, 8, 13, QStringLiteral("Select font :"));
    fontBox = list(this, 104, 8, {QStringLiteral("1"), QStringLiteral("2")});
    fontBox->setCurrentIndex(0);

    fontLabel = label(this, 8, 46, QStringLiteral("Export font to :"));
    typeBox =
        list(this, 104, 43,
             {QStringLiteral("Image BMP"), QStringLiteral("Assembler"), QStringLiteral("Action! "),
              QStringLiteral("Atari Basic"), QStringLiteral("FastBasic"),
              QStringLiteral("MADS dta"), QStringLiteral("Basic listing file")});
    typeBox->setCurrentIndex(-1);
    typeBox->setEditText(SelectAnItem);

    typeLabel = label(this, 8, 78, QStringLiteral("Data type :"));
    dataTypeBox = list(this, 104, 75, {});
    dataTypeBox->setEditText(SelectAnItem);
    dataTypeBox->setEnabled(false);

    exportButton = button(this, 269, 8, QStringLiteral("Save as..."), QStyle::SP_DialogSaveButton);
    exportButton->setEnabled(false);
    copyButton = button(this, 269, 42, QStringLiteral("To Clipboard"));
    cancelButton = button(this, 269, 73, QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton);

    preview = new QPlainTextEdit(this);
    preview->setGeometry(8, 104, 342, 324);
    preview->setReadOnly(true);
    preview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    preview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    preview->installEventFilter(this);

    // A choice from the list and typing over the text both count as a change; the
    // handlers' own changes to the lists do not.
    const auto onChange = [this](QComboBox *c, void (ExportDialog::*handler)()) {
        connect(c, &QComboBox::activated, this, handler);
        connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, c, handler](const QString &t) {
            // Typing an item's exact text chooses that item.
            const int i = c->findText(t, Qt::MatchExactly);
            if (i >= 0 && i != c->currentIndex())
                c->setCurrentIndex(i);
            (this->*handler)();
        });
    };
    onChange(fontBox, &ExportDialog::onFontChanged);
    onChange(typeBox, &ExportDialog::onTypeChanged);
    onChange(dataTypeBox, &ExportDialog::onDataTypeChanged);
    connect(exportButton, &QPushButton::clicked, this, &ExportDialog::onExportClicked);
    connect(copyButton, &QPushButton::clicked, this,
            &ExportDialog::onCopyClicked);
    connect(cancelButton, &QPushButton::clicked, this, &ExportDialog::onCancelClicked);
}

std::optional<FontSlot> ExportDialog::chosenFont() const
{
    const int position = chosen(fontBox);
    if (position < 0)
        return std::nullopt;
    return position == 1 ? FontSlot::Font2 : FontSlot::Font1;
}

int ExportDialog::chosenExportType() const
{
    return chosen(typeBox);
}

int ExportDialog::chosenDataType() const
{
    return chosen(dataTypeBox);
}

void ExportDialog::onFontChanged()
{
    onDataTypeChanged();
}

void ExportDialog::onTypeChanged()
{
    const int type = chosenExportType();
    if (type < 0)
        return;
    dataTypeBox->clear();
    dataTypeBox->clearEditText();
    dataTypeBox->setEnabled(true);
    const auto offer = [this](const QStringList &items, bool choice) {
        dataTypeBox->addItems(items);
        dataTypeBox->setCurrentIndex(0);
        dataTypeBox->setEnabled(choice);
    };
    switch (type) {
    case ExportImageBmp:
        offer({QStringLiteral("Binary")}, false);
        preview->clear();
        break;
    case ExportAssembler:
    case ExportAction:
    case ExportMadsDta:
        dataTypeBox->setEditText(SelectAnItem);
        offer({QStringLiteral("Byte in decimal"), QStringLiteral("Byte in hexadecimal")}, true);
        break;
    case ExportAtariBasic:
    case ExportFastBasic:
        offer({QStringLiteral("Byte in decimal")}, false);
        break;
    case ExportBasicListingFile:
        offer({QStringLiteral("Basic listing")}, false);
        preview->setPlainText(ListingHelp);
        break;
    }
    exportButton->setEnabled(true);
    onDataTypeChanged();
}

void ExportDialog::onDataTypeChanged()
{
    const int type = chosenExportType();
    if (type >= 0)
        exportButton->setEnabled(true);
    const std::optional<FontSlot> font = chosenFont();
    if (type >= ExportAssembler && type <= ExportMadsDta && font)
        preview->setPlainText(fontTextPreview(fonts, *font, type, chosenDataType()));
}

void ExportDialog::onExportClicked()
{
    const std::optional<FontSlot> font = chosenFont();
    const int type = chosenExportType();
    if (!font || type < 0)
        return;
    const QString extension = type == ExportImageBmp           ? QStringLiteral("bmp")
                              : type == ExportBasicListingFile ? QStringLiteral("lst")
                                                               : QStringLiteral("txt");
    const QString filter = QStringLiteral("Font%1 (*.%2)").arg(fontNumber(*font)).arg(extension);
    const QString fileName = desktop().saveFileName(this, workingFolder, filter, extension);
    if (fileName.isEmpty())
        return;
    glyphor::Status written = glyphor::success();
    if (type == ExportImageBmp)
        written = exportFontBitmap(*font, fileName, panel);
    else if (type == ExportBasicListingFile)
        written = exportBasicListing(fonts, *font, fileName);
    else
        written = exportFontText(fonts, *font, fileName, type, chosenDataType());
    if (!written) {
        desktop().inform(this, Caption, written.error().text, Desktop::Icon::Error);
        return;
    }
    desktop().showNote(exportButton, noteOnFile(QStringLiteral("Saved"), fileName));
}

void ExportDialog::onCopyClicked()
{
    // The preview shows the generated text; its line breaks go back to CR LF.
    QString text = preview->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    desktop().setClipboardText(text);
}

void ExportDialog::onCancelClicked()
{
    reject();
}

void ExportDialog::onClosed()
{
    exportButton->setEnabled(false);
    typeBox->setCurrentIndex(-1);
    dataTypeBox->setCurrentIndex(-1);
    dataTypeBox->setEnabled(false);
    typeBox->setEditText(QStringLiteral("select an item"));
    dataTypeBox->setEditText(QStringLiteral("select an item"));
}

bool ExportDialog::onPreviewKey(const QKeyEvent &key)
{
    if (key.text() != QChar(1) && !key.matches(QKeySequence::SelectAll))
        return false;
    preview->selectAll();
    return true;
}

void ExportDialog::done(int r)
{
    onClosed();
    QDialog::done(r);
}

bool ExportDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == preview && event->type() == QEvent::KeyPress &&
        onPreviewKey(*static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}
