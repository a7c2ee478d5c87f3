#pragma once

#include <QLabel>
#include <QRect>
#include <QTimer>

// A note that says what a command did, for a few seconds.
//
// A window may keep a place for it where it covers nothing the user works on, as the main
// window does below its view: there the note shows whichever control it speaks for, its
// text shortened in the middle to fit and given whole as its hint. Elsewhere it is a
// tooltip-like window of its own beside the control, so the controls beneath it keep their
// places and texts; unlike a tooltip it stays when the pointer moves or the window becomes
// active again, and it gives way as soon as the pointer comes onto it, so that it never
// stands in front of the control the user goes for next.
class ConfirmationNote : public QLabel
{
    Q_OBJECT
public:
    static constexpr int ShownMilliseconds = 4000;

    // A note beside each control it speaks for.
    explicit ConfirmationNote(QWidget *window, int shownMilliseconds = ShownMilliseconds);
    // A note in `place` of `window`.
    ConfirmationNote(QWidget *window, const QRect &place,
                     int shownMilliseconds = ShownMilliseconds);

    // A later note replaces an earlier one and starts the time again.
    void showBeside(QWidget *control, const QString &text);

protected:
    void enterEvent(QEnterEvent *event) override;

private:
    void setUp(int shownMilliseconds);
    void placeBeside(QWidget *control);
    void fitText(const QString &text);

    bool keepsItsPlace = false;
    QTimer hideTimer;
};

// What a note says of a file a command wrote or read, such as Saved "/home/me/game.fnt":
// the whole path, so that the user sees where the file went.
QString noteOnFile(const QString &done, const QString &fileName);
