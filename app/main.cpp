#include "Main.h"
#include "AtariColorSelector.h"
#include "ExportWindow.h"
#include "Version.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

static const char HelpText[] =
    "Usage: glyphor [FILE]\n"
    "Atari Glyphor, an editor for the character sets (fonts) of the Atari 8-bit computers.\n"
    "\n"
    "FILE is a font (.fnt), a pair of fonts (.fn2) or a view file (.atrview) to open.\n"
    "Without it the editor starts from its default view.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n";

int main(int argc, char *argv[])
{
    // Answered before QApplication exists, so they work without a display; only a lone
    // option counts, every other argument list keeps the editor's start-up rules.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(HelpText, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("glyphor %s\n", qPrintable(GetVersionString()));
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Atari Glyphor"));
    // Lets Wayland shells match the window to the installed desktop entry.
    QApplication::setDesktopFileName(QStringLiteral("atari-glyphor"));
    // The main window runs the start-up; the dialogs come after it, as they read its state.
    TMainForm MainForm(app.arguments().mid(1));
    TExportWindowForm ExportWindowForm(MainForm.document().ft, MainForm.fontPanel().image(),
                                       &MainForm);
    TAtariColorSelectorForm AtariColorSelectorForm(&MainForm);
    MainForm.setDialogs(&ExportWindowForm, &AtariColorSelectorForm);
    QObject::connect(&MainForm, &TMainForm::quitConfirmed, &app, &QApplication::quit);
    MainForm.show();
    return app.exec();
}
