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
    constexpr int Gap = 4;
    setText(text);
    adjustSize();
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
    show();
    hideTimer.start();
}

void ConfirmationNote::enterEvent(QEnterEvent *)
{
    hide();
}
