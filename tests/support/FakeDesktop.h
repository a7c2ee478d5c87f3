#pragma once

#include "Desktop.h"

#include <QFileInfo>
#include <QStringList>

#include <deque>
#include <functional>

// A scripted desktop: answers come from queues, every message is recorded.
class FakeDesktop : public Desktop
{
public:
    struct Message
    {
        QString caption, text;
        Icon icon;
        bool question;
        Answer defaultAnswer = Answer::Yes; // of a question: what Return would answer
    };
    struct Note
    {
        // Only points at the control, which may be gone by the time a test reads the note.
        const QWidget *control;
        QString text;
    };

    std::vector<Message> messages;
    std::deque<bool> answers;               // for ask(); an empty queue answers No
    std::deque<QString> texts;              // for getText(); an empty queue cancels
    std::deque<QString> fileNames;          // for both file dialogs; empty: cancelled
    QStringList filters, folders, suffixes; // what the file dialogs were given
    // The save dialog's question before it hands back a file that exists: the names asked
    // about, and the answers (an empty queue answers Yes; No cancels the dialog).
    QStringList replaceQuestions;
    std::deque<bool> replaceAnswers;
    QString clipboard;
    int clipboardReads = 0;
    std::vector<QUrl> openedUrls;
    bool opensUrls = true; // false: a desktop without a program that opens them
    std::vector<Note> notes;
    int beeps = 0;
    // Runs while a modal dialog is "shown"; its return value is the dialog's result.
    std::function<int(QDialog *)> onDialog;

    FakeDesktop() { setDesktop(this); }
    // Clears the registration instead of bringing back an earlier desktop, so the lifetimes of two
    // fakes must not overlap.
    ~FakeDesktop() override { setDesktop(nullptr); }

    bool ask(QWidget *, const QString &caption, const QString &text, Icon icon,
             Answer defaultAnswer) override
    {
        messages.push_back({caption, text, icon, true, defaultAnswer});
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void inform(QWidget *, const QString &caption, const QString &text, Icon icon) override
    {
        messages.push_back({caption, text, icon, false});
    }
    std::optional<QString> getText(QWidget *, const QString &caption,
                                   const QString &prompt) override
    {
        messages.push_back({caption, prompt, Icon::None, true});
        if (texts.empty())
            return std::nullopt;
        const QString t = texts.front();
        texts.pop_front();
        return t;
    }
    QString openFileName(QWidget *, const QString &folder, const QString &filter) override
    {
        folders << folder;
        filters << filter;
        return nextFileName();
    }
    QString saveFileName(QWidget *, const QString &folder, const QString &filter,
                         const QString &defaultSuffix) override
    {
        folders << folder;
        filters << filter;
        suffixes << defaultSuffix;
        const QString chosen = nextFileName();
        if (chosen.isEmpty() || !QFileInfo::exists(chosen))
            return chosen;
        replaceQuestions << chosen;
        const bool replace = replaceAnswers.empty() || replaceAnswers.front();
        if (!replaceAnswers.empty())
            replaceAnswers.pop_front();
        return replace ? chosen : QString();
    }
    QString clipboardText(qsizetype byteLimit) override
    {
        ++clipboardReads;
        return clipboard.toUtf8().size() > byteLimit ? QString() : clipboard;
    }
    void setClipboardText(const QString &text) override { clipboard = text; }
    bool openUrl(const QUrl &url) override
    {
        openedUrls.push_back(url);
        return opensUrls;
    }
    void beep() override { ++beeps; }
    int execDialog(QDialog *dialog) override { return onDialog ? onDialog(dialog) : 0; }
    void showNote(QWidget *control, const QString &text) override
    {
        notes.push_back({control, text});
    }

    QStringList texts_shown() const
    {
        QStringList t;
        for (const Message &m : messages)
            t << m.text;
        return t;
    }

private:
    QString nextFileName()
    {
        if (fileNames.empty())
            return QString();
        const QString n = fileNames.front();
        fileNames.pop_front();
        return n;
    }
};
