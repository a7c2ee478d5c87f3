#include "ArgumentNames.h"
#include "MainWindow.h"
#include "PrintableText.h"
#include "TerminationSignals.h"
#include "Version.h"
#include "WorkingFiles.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

#if defined(__unix__)
#include <dlfcn.h>
#endif

using namespace glyphor;

static const char helpText[] =
    "Usage: glyphor [--data-folder] [FILE]\n"
    "Atari Glyphor, an editor for the character sets (fonts) of the Atari 8-bit computers.\n"
    "\n"
    "FILE is a font (.fnt), a pair of fonts (.fn2), a view file (.atrview) or what\n"
    "\"Load View\" opens (.vf2, .vfn, .dat, or a screen picture: .png, .bmp, .jpg, .gif).\n"
    "Without it the editor starts from its default view.\n"
    "\n"
    "The working files (default.atrview, kesu.act, Default.fnt) go to the current\n"
    "folder, or with --data-folder to atari-glyphor in the user's data folder\n"
    "($XDG_DATA_HOME, by default ~/.local/share), as from the desktop menu.\n"
    "\n"
    "  --data-folder  work in the data folder, created when missing\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n";

static const char dataFolderOption[] = "--data-folder";

// How many arguments from `option` on are one of Qt's own options, which Qt also takes
// with two dashes and removes itself: 1 or 2 with its value, 0 for none of them.
static int qtOptionLength(const char *option)
{
    static const char *const withValue[] = {
        "platform",    "platformpluginpath", "platformtheme", "plugin",          "display",
        "style",       "stylesheet",         "session",       "qwindowgeometry", "qwindowicon",
        "qwindowtitle"};
    static const char *const alone[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    const char *name = option + 2;
    for (const char *known : withValue)
        if (std::strcmp(name, known) == 0)
            return 2;
    for (const char *known : alone)
        if (std::strcmp(name, known) == 0)
            return 1;
    return 0;
}

// The first argument that looks like an option and is none of the editor's or Qt's, or
// nothing.
static const char *unknownOption(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) != 0 ||
            (i == 1 && std::strcmp(argv[i], dataFolderOption) == 0))
            continue;
        const int qtLength = qtOptionLength(argv[i]);
        if (qtLength == 0)
            return argv[i];
        i += qtLength - 1;
    }
    return nullptr;
}

// Where Qt finds its fonts through fontconfig, the first text the window measures waits for
// fontconfig to read its whole configuration. Read on another processor, it is ready by the
// time the application has connected to the display. Qt's own call then finds it done, and
// would read it again itself if it were not.
static std::thread readFontConfiguration()
{
#if defined(__unix__)
    using Init = int (*)();
    if (const auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"))) {
        try {
            return std::thread(init);
        } catch (const std::system_error &) {
            // Qt reads it itself.
        }
    }
#endif
    return {};
}

int main(int argc, char *argv[])
{
    if (const QString problem = argumentEncodingProblem(argc, argv); !problem.isEmpty()) {
        std::fprintf(stderr, "glyphor: %s\n", qPrintable(problem));
        return 2;
    }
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
    if (const char *option = unknownOption(argc, argv)) {
        std::fprintf(stderr, "glyphor: unknown or misplaced option %s\n%s",
                     qPrintable(printableBytes(option)), helpText);
        return 2;
    }

    std::thread fontConfiguration = readFontConfiguration();
    QApplication app(argc, argv);
    if (fontConfiguration.joinable())
        fontConfiguration.join();
    quitOnTerminationSignals();
    QApplication::setApplicationName(QStringLiteral("Atari Glyphor"));
    // Lets Wayland shells match the window to the installed desktop entry.
    QApplication::setDesktopFileName(QStringLiteral("atari-glyphor"));
    QStringList arguments = app.arguments().mid(1);
    if (!arguments.isEmpty() && arguments.constFirst() == QLatin1String(dataFolderOption)) {
        arguments.removeFirst();
        enterDataFolder(arguments);
    }
    // The main window runs the start-up and makes its dialogs when they are first opened.
    MainWindow mainWindow(arguments);
    QObject::connect(&mainWindow, &MainWindow::quitConfirmed, &app, &QApplication::quit);
    mainWindow.show();
    return app.exec();
}
