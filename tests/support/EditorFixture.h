/*
 * Starts a main window for a test in a temporary folder, drives it with synthetic mouse and key
 * events, and reads back its document and messages. start() must come before key() and
 * fontBytes(), which use the window it makes. Dialogs go to a FakeDesktop, so a test queues its
 * answers first, acts, and then looks at messages().
 */
#pragma once

#include "Controls.h"
#include "FakeDesktop.h"
#include "MainWindow.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

// Changes a started editor's data for a test's set-up: `changeDocument(e)->fonts[0] = 1;`.
// The change lands, with everything redrawn, at the end of the statement.
class FixtureChange
{
public:
    explicit FixtureChange(MainWindow &e) : editor(e), data(e.document()) {}
    // The write-back hands over the whole copied document, so a change made to the editor by other
    // means while this object lives is overwritten.
    ~FixtureChange() { editor.editor().setData(data); }
    glyphor::Document *operator->() { return &data; }
    glyphor::Document &operator*() { return data; }

private:
    // The window must outlive this object, whose destructor still uses it.
    MainWindow &editor;
    glyphor::Document data;
};

inline FixtureChange changeDocument(MainWindow &e)
{
    // Returned without a copy, so the destructor and its setData() run once. Kept in a named
    // variable, the object would hold the change back until the end of that scope.
    return FixtureChange(e);
}

// An editor started in an empty temporary working folder with a scripted desktop.
class EditorTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Read before the constructor's body changes the folder, since members are initialised first.
    QString previousFolder = QDir::currentPath();
    FakeDesktop fake;
    std::unique_ptr<MainWindow> editor;

    EditorTest() { QDir::setCurrent(dir.path()); }
    ~EditorTest() override
    {
        // The window goes first, while its working folder is still current and the fake desktop
        // still registered. The folder is left before `dir` deletes it.
        editor.reset();
        QDir::setCurrent(previousFolder);
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    MainWindow &start(const QStringList &arguments = {})
    {
        // On a second call the new window is built before the old one is destroyed.
        editor = std::make_unique<MainWindow>(arguments);
        editor->show();
        QApplication::setActiveWindow(editor.get());
        return *editor;
    }

    // Mouse events on an image view, at a point of its image.
    static void press(ImageView *view, QPoint p, Qt::MouseButton b = Qt::LeftButton,
                      Qt::KeyboardModifiers keys = {})
    {
        // Widget points include the margin around the image: with a margin of 1, image point (5,
        // 7) is widget point (6, 8).
        QTest::mousePress(view, b, keys, p + QPoint(view->margin(), view->margin()));
    }
    static void release(ImageView *view, QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(view, b, {}, p + QPoint(view->margin(), view->margin()));
    }
    static void click(ImageView *view, QPoint p, Qt::MouseButton b = Qt::LeftButton,
                      Qt::KeyboardModifiers keys = {})
    {
        press(view, p, b, keys);
        release(view, p, b);
    }
    static void moveWithButton(ImageView *view, QPoint p, Qt::MouseButtons held)
    {
        // No button causes a move, hence NoButton. The buttons kept down during a drag go into the
        // separate `held` set.
        QMouseEvent e(QEvent::MouseMove, QPointF(p + QPoint(view->margin(), view->margin())),
                      view->mapToGlobal(QPointF(p)), Qt::NoButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &e);
    }
    void key(int k, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(editor.get(), Qt::Key(k), mods);
    }

    QStringList messages() const { return fake.texts_shown(); }

    QByteArray fontBytes(int from, int count) const
    {
        // Copies the bytes, so the result stays as it was when the editor changes later. `from`
        // counts through both fonts, and the range is not checked.
        return QByteArray(reinterpret_cast<const char *>(editor->document().fonts.data()) + from,
                          count);
    }
};
