#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class QDialog;
class QWidget;

// Everything the editor asks of the desktop: message boxes, the text input box, file
// dialogs, the clipboard, opening an address, the alert sound, modal dialogs and short
// notes. Tests install a scripted fake so that nothing blocks and every message can be
// checked.
class Desktop
{
public:
    enum class Icon
    {
        None,
        Information,
        Question,
        Error
    };

    enum class Answer
    {
        Yes,
        No
    };

    virtual ~Desktop() = default;

    // A Yes/No question; true on Yes. Return and Enter press `defaultAnswer`.
    virtual bool ask(QWidget *parent, const QString &caption, const QString &text, Icon icon,
                     Answer defaultAnswer) = 0;
    // A message with an OK button.
    virtual void inform(QWidget *parent, const QString &caption, const QString &text,
                        Icon icon) = 0;
    // The text input box; nothing when cancelled.
    virtual std::optional<QString> getText(QWidget *parent, const QString &caption,
                                           const QString &prompt) = 0;
    // File dialogs; an empty name when cancelled. Filters are Qt filters separated by ";;".
    // The save dialog asks before it hands back the name of a file that exists.
    virtual QString openFileName(QWidget *parent, const QString &folder, const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &folder, const QString &filter,
                                 const QString &defaultSuffix) = 0;
    // The clipboard's text; empty when it holds more than `byteLimit` bytes, which are then
    // neither converted nor kept.
    virtual QString clipboardText(qsizetype byteLimit) = 0;
    virtual void setClipboardText(const QString &text) = 0;
    // False when the desktop has no program to open it.
    virtual bool openUrl(const QUrl &url) = 0;
    virtual void beep() = 0;
    // Shows a dialog modally and returns its result.
    virtual int execDialog(QDialog *dialog) = 0;
    // A short note beside `control` that goes away by itself, for what went well.
    virtual void showNote(QWidget *control, const QString &text) = 0;
};

// The desktop in use: the real one unless a test installed another.
Desktop &desktop();
// Installs `d` (not owned); nullptr restores the real desktop.
void setDesktop(Desktop *d);
