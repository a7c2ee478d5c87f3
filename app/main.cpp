#include "MainWindow.h"
#include "TerminationSignals.h"
#include "Version.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>

using namespace glyphor;

static const char helpText[] =
    "Usage: glyphor [--data-folder] [FILE]\n"
    "Atari Glyphor, an editor for the character sets (fonts) of the Atari 8-bit computers.\n"
    "\n"
    "FILE is a font (.fnt), a pair of fonts (.fn2) or a view file (.atrview) to open.\n"
    "Without it the editor starts from its default view.\n"
    "\n"
    "The working files (default.atrview, kesu.act, Default.fnt) go to the current\n"
    "folder, or with --data-folder to atari-glyphor in the user's data folder\n"
    "($XDG_DATA_HOME, by default ~/.local/share), as from the desktop menu.\n"
    "\n"
    "  --data-folder  work in the data folder, created when missing\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n";

// The desktop starts the editor in the home folder, which must not fill up with its
// working files. File arguments still name what they named before the change.
static void enterDataFolder(QStringList &files)
{
    for (QString &file : files)
        file = QFileInfo(file).absoluteFilePath();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = data + QStringLiteral("/atari-glyphor");
    if (data.isEmpty() || !QDir().mkpath(folder) || !QDir::setCurrent(folder))
        std::fprintf(stderr, "glyphor: cannot work in %s, staying in %s\n", qPrintable(folder),
                     qPrintable(QDir::currentPath()));
}

int main(int argc, char *argv[])
{
    // Answered before QApplication exists, so they work without a display; only a lone
    // option counts, every other argument list keeps the editor's start-up rules.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(helpText, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("glyphor %s\n", qPrintable(versionString()));
        return 0;
    }

    QApplication app(argc, argv);
    quitOnTerminationSignals();
    QApplication::setApplicationName(QStringLiteral("Atari Glyphor"));
    // Lets Wayland shells match the window to the installed desktop entry.
    QApplication::setDesktopFileName(QStringLiteral("atari-glyphor"));
    QStringList arguments = app.arguments().mid(1);
    if (!arguments.isEmpty() && arguments.constFirst() == QLatin1String("--data-folder")) {
        arguments.removeFirst();
        enterDataFolder(arguments);
    }
    // The main window runs the start-up and makes its dialogs when they are first opened.
    MainWindow mainWindow(arguments);
    QObject::connect(&mainWindow, &MainWindow::quitConfirmed, &app, &QApplication::quit);
    mainWindow.show();
    return app.exec();
}
