#include "WorkingFiles.h"

#include "CarriedFiles.h"
#include "PaletteFile.h"
#include "SafeFile.h"
#include "WindowServices.h"

#include <QFileInfo>

using namespace glyphor;

bool extractDefaultFiles(WindowServices &window)
{
    const std::pair<QString, CarriedFile> files[] = {
        {DefaultViewFile, CarriedFile::putDefaultCells},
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
