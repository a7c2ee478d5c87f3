#include "Version.h"

#include <QApplication>
#include <QLabel>

// Stand-in window until the editor's main window lands.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Atari Glyphor"));
    QLabel label(QStringLiteral("Atari Glyphor %1\n\nThis is a placeholder window: the editor's "
                                "core is built and tested; its main window comes next.")
                     .arg(GetVersionString()));
    label.setAlignment(Qt::AlignCenter);
    label.setMargin(24);
    label.setWindowTitle(QStringLiteral("Atari Glyphor"));
    label.show();
    return app.exec();
}
