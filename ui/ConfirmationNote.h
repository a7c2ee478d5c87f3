#pragma once

#include <QLabel>
#include <QTimer>

// A tooltip-like note beside a control that says what a command did, for a few seconds.
// It is a window of its own, so the controls beneath it keep their places and texts, and
// unlike a tooltip it stays when the pointer moves or the window becomes active again.
// It gives way as soon as the pointer comes onto it, so that it never stands in front of
// the control the user goes for next.
class ConfirmationNote : public QLabel
{
    Q_OBJECT
public:
    static constexpr int ShownMilliseconds = 4000;

    explicit ConfirmationNote(QWidget *window, int shownMilliseconds = ShownMilliseconds);

    // A later note replaces an earlier one and starts the time again.
    void showBeside(QWidget *control, const QString &text);

protected:
    void enterEvent(QEnterEvent *event) override;

private:
    QTimer hideTimer;
};

// What a note says of a file a command wrote or read, such as Saved "/home/me/game.fnt":
// the whole path, so that the user sees where the file went.
QString noteOnFile(const QString &done, const QString &fileName);
