#include "AtariColorSelector.h"
#include "Main.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Atari Glyphor"));
    TMainForm MainForm(app.arguments().mid(1));
    TAtariColorSelectorForm AtariColorSelectorForm(&MainForm);
    MainForm.setDialogs(nullptr, &AtariColorSelectorForm);
    QObject::connect(&MainForm, &TMainForm::quitConfirmed, &app, &QApplication::quit);
    MainForm.show();
    return app.exec();
}
