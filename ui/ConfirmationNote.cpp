#include "ConfirmationNote.h"

#include <QDir>
#include <QFileInfo>
#include <QScreen>

QString noteOnFile(const QString &done, const QString &fileName)
{
    return done + QStringLiteral(" \"") +
           QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath()) + u'"';
}

ConfirmationNote::ConfirmationNote(QWidget *window, int shownMilliseconds)
    : QLabel(window, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setUp(shownMilliseconds);
}

ConfirmationNote::ConfirmationNote(QWidget *window, const QRect &place, int shownMilliseconds)
    : QLabel(window), keepsItsPlace(true)
{
    setUp(shownMilliseconds);
    setMargin(1);
    setGeometry(place);
    hide();
}

void ConfirmationNote::setUp(int shownMilliseconds)
{
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
    hideTimer.setSingleShot(true);
    hideTimer.setInterval(shownMilliseconds);
    connect(&hideTimer, &QTimer::timeout, this, &QWidget::hide);
}

void ConfirmationNote::showBeside(QWidget *control, const QString &text)
{
    if (keepsItsPlace) {
        fitText(text);
        raise();
    } else {
        setText(text);
        adjustSize();
        placeBeside(control);
    }
    show();
    hideTimer.start();
}

void ConfirmationNote::fitText(const QString &text)
{
    // A path's start and its file name say the most.
    const int room = contentsRect().width() - 2 * margin();
    const QString shown = fontMetrics().elidedText(text, Qt::ElideMiddle, room);
    setText(shown);
    setToolTip(shown == text ? QString() : text);
}

void ConfirmationNote::placeBeside(QWidget *control)
{
    constexpr int Gap = 4;
    const QPoint middleRight(control->width() + Gap, (control->height() - height()) / 2);
    QPoint place = control->mapToGlobal(middleRight);
    // Where the screen ends to the right, the note goes to the control's left.
    if (const QScreen *screen = control->screen()) {
        const QRect room = screen->availableGeometry();
        if (place.x() + width() > room.right())
            place.setX(control->mapToGlobal(QPoint(-Gap - width(), 0)).x());
        place.setX(qMax(place.x(), room.left()));
    }
    move(place);
}

void ConfirmationNote::enterEvent(QEnterEvent *)
{
    // In its own place it covers nothing, and the pointer may come to read its hint.
    if (!keepsItsPlace)
        hide();
}
