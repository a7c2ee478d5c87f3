#include "Desktop.h"

#include "ConfirmationNote.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>

namespace {

QMessageBox::Icon messageIcon(Desktop::Icon icon)
{
    switch (icon) {
    case Desktop::Icon::Information:
        return QMessageBox::Information;
    case Desktop::Icon::Question:
        return QMessageBox::Question;
    case Desktop::Icon::Error:
        return QMessageBox::Critical;
    case Desktop::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

class RealDesktop : public Desktop
{
public:
    bool ask(QWidget *parent, const QString &caption, const QString &text, Icon icon,
             Answer defaultAnswer) override
    {
        QMessageBox box(messageIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No,
                        parent);
        box.setDefaultButton(defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }

    void inform(QWidget *parent, const QString &caption, const QString &text, Icon icon) override
    {
        QMessageBox box(messageIcon(icon), caption, text, QMessageBox::Ok, parent);
        box.exec();
    }

    std::optional<QString> getText(QWidget *parent, const QString &caption,
                                   const QString &prompt) override
    {
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, QString(), &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }

    QString openFileName(QWidget *parent, const QString &folder, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
    }

    QString saveFileName(QWidget *parent, const QString &folder, const QString &filter,
                         const QString &defaultSuffix) override
    {
        QFileDialog dialog(parent, QString(), folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    }

    QString clipboardText(qsizetype byteLimit) override
    {
        const QMimeData *data = QApplication::clipboard()->mimeData();
        if (!data)
            return QString();
        // X11 hands plain "text/plain" over as a converted string; the UTF-8 format, where
        // offered, comes as the bytes themselves.
        const QString utf8 = QStringLiteral("text/plain;charset=utf-8");
        const QByteArray bytes =
            data->data(data->hasFormat(utf8) ? utf8 : QStringLiteral("text/plain"));
        return bytes.size() > byteLimit ? QString() : QString::fromUtf8(bytes);
    }
    void setClipboardText(const QString &text) override
    {
        QApplication::clipboard()->setText(text);
    }
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
    void beep() override { QApplication::beep(); }
    int execDialog(QDialog *dialog) override { return dialog->exec(); }
    void showNote(QWidget *control, const QString &text) override
    {
        // One note for each window, made on first use and gone with the window.
        QWidget *window = control->window();
        auto *note = window->findChild<ConfirmationNote *>(QString(), Qt::FindDirectChildrenOnly);
        if (!note)
            note = new ConfirmationNote(window);
        note->showBeside(control, text);
    }
};

Desktop *installed = nullptr;

} // namespace

Desktop &desktop()
{
    static RealDesktop real;
    return installed ? *installed : real;
}

void setDesktop(Desktop *d)
{
    installed = d;
}
