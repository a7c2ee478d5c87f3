/*
 * Resets the view to code 0 in font 1, and remembers a file's folder.
 */
#include "Document.h"

#include "FileNames.h"

namespace glyphor {

void Document::clearView()
{
    lineFonts.fill(1);
    viewCells.fill(0);
}

void Document::setWorkingFolderOf(const QString &fileName)
{
    workingFolder = folderPart(fileName);
}

} // namespace glyphor
