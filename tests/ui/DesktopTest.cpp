#include "Desktop.h"
#include "ConfirmationNote.h"

#include "ClipboardBlock.h"

#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// The real desktop, as a user meets it: no scripted fake is installed here.

TEST(RealDesktop, ReturnGivesTheQuestionsDefaultAnswer)
{
    for (const Desktop::Answer answer : {Desktop::Answer::No, Desktop::Answer::Yes}) {
        bool noWasDefault = false;
        QTimer::singleShot(0, [&noWasDefault] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            noWasDefault = box->defaultButton() == box->button(QMessageBox::No);
            QTest::keyClick(box, Qt::Key_Return);
        });
        const bool returned = desktop().ask(nullptr, QStringLiteral("Atari Glyphor"),
                                            QStringLiteral("Are you sure you want to quit?"),
                                            Desktop::Icon::Question, answer);
        EXPECT_EQ(noWasDefault, answer == Desktop::Answer::No);
        EXPECT_EQ(returned, answer == Desktop::Answer::Yes);
    }
}

TEST(RealDesktop, NoteStandsBesideTheControlAndLeavesItAsItWas)
{
    QWidget window;
    window.setGeometry(0, 0, 300, 100);
    auto *button = new QPushButton(QStringLiteral("Save 1"), &window);
    button->setGeometry(7, 72, 44, 20);
    window.show();

    desktop().showNote(button, QStringLiteral("Saved \"/tmp/a.fnt\""));
    auto *note = window.findChild<ConfirmationNote *>();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->isWindow());
    EXPECT_EQ(note->text(), QStringLiteral("Saved \"/tmp/a.fnt\""));
    const QRect control(button->mapToGlobal(QPoint(0, 0)), button->size());
    EXPECT_GT(note->geometry().left(), control.right());
    EXPECT_LT(note->geometry().top(), control.bottom());
    EXPECT_GT(note->geometry().bottom(), control.top());
    EXPECT_EQ(button->geometry(), QRect(7, 72, 44, 20));
    EXPECT_EQ(button->text(), QStringLiteral("Save 1"));

    // One note for each window: the next replaces it.
    desktop().showNote(button, QStringLiteral("Saved \"/tmp/b.fnt\""));
    EXPECT_EQ(window.findChildren<ConfirmationNote *>().size(), 1);
    EXPECT_EQ(note->text(), QStringLiteral("Saved \"/tmp/b.fnt\""));
}

TEST(RealDesktop, NoteGoesAwayByItself)
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Save View"), &window);
    window.show();
    ConfirmationNote note(&window, 50);
    note.showBeside(button, QStringLiteral("Saved \"/tmp/view.atrview\""));
    EXPECT_TRUE(note.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&note] { return !note.isVisible(); }, 2000));

    // The pointer on its way to a control beneath the note makes it give way.
    ConfirmationNote lasting(&window);
    lasting.showBeside(button, QStringLiteral("Saved \"/tmp/view.atrview\""));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), lasting.mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(&lasting, &enter);
    EXPECT_FALSE(lasting.isVisible());
}

TEST(RealDesktop, SaveDialogAsksBeforeHandingBackAFileThatExists)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("scene.atrview"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const bool replace : {false, true}) {
        QString asked;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The question is modal over the dialog, which stays open on No.
            QTimer::singleShot(0, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                asked = box->text();
                box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            });
            dialog->selectFile(existing);
            static_cast<QDialog *>(dialog)->accept();
            if (dialog->isVisible())
                dialog->reject();
        });
        const QString chosen = desktop().saveFileName(
            nullptr, dir.path(), QStringLiteral("View (*.atrview)"), QStringLiteral("atrview"));
        EXPECT_TRUE(asked.contains(QStringLiteral("scene.atrview"))) << asked.toStdString();
        EXPECT_EQ(chosen, replace ? existing : QString());
    }
}

TEST(RealDesktop, ClipboardTextLongerThanTheLimitInBytesIsNotHandedOver)
{
    const qsizetype limit = 64;
    const struct
    {
        const char *what;
        QString text;
        QString handed;
    } cases[] = {
        {"at the limit", QString(limit, u'x'), QString(limit, u'x')},
        {"one byte more", QString(limit + 1, u'x'), QString()},
        // Fewer characters than the limit, but more bytes.
        {"wide characters", QString(limit / 2 + 1, QChar(0xE9)), QString()},
    };
    for (const auto &c : cases) {
        QApplication::clipboard()->setText(c.text);
        EXPECT_EQ(desktop().clipboardText(limit), c.handed) << c.what;
    }
}
