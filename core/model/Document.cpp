#include "Document.h"

#include "FileNames.h"

namespace glyphor {

void Document::clearView()
{
    chsline.fill(1);
    vw.fill(0);
}

void Document::setWorkingFolderOf(const QString &fileName)
{
    pathf = folderPart(fileName);
}

} // namespace glyphor
