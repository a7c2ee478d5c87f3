#include "WorkingFiles.h"

#include "CarriedFiles.h"
#include "Desktop.h"
#include "PaletteFile.h"
#include "PrintableText.h"
#include "SafeFile.h"
#include "WindowServices.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

using namespace glyphor;

bool extractDefaultFiles(WindowServices &window)
{
    const std::pair<QString, CarriedFile> files[] = {
        {DefaultViewFile, CarriedFile::DefaultView},
        {QString::fromLatin1(PaletteFileName), CarriedFile::Palette}};
    for (const auto &[name, file] : files) {
        if (QFileInfo::exists(name))
            continue;
        if (const Status written = writeFileAtomically(name, readCarriedFile(file)); !written) {
            window.showError(written.error().text);
            return false;
        }
    }
    return true;
}

void enterDataFolder(QStringList &files)
{
    for (QString &file : files)
        file = QFileInfo(file).absoluteFilePath();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = data + QStringLiteral("/atari-glyphor");
    if (!data.isEmpty() && QDir().mkpath(folder) && QDir::setCurrent(folder))
        return;
    // Started from the desktop menu, nobody reads standard error.
    const QString text = QStringLiteral("Cannot work in \"%1\": the folder cannot be made or "
                                        "entered. The working files stay in \"%2\".")
                             .arg(folder, QDir::currentPath());
    std::fprintf(stderr, "glyphor: %s\n", qPrintable(printableText(text)));
    desktop().inform(nullptr, QStringLiteral("Atari Glyphor"), text, Desktop::Icon::Error);
}
