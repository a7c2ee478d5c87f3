#pragma once

#include "Document.h"
#include "Result.h"

#include <QString>

namespace glyphor {

// What Save View writes for a file name: a view file, the shown cells, or the view as an
// Atari executable; Nothing for an extension it does not write.
enum class ViewOutput
{
    AtrView,
    Dat,
    Xex,
    Nothing
};
ViewOutput viewOutputOf(const QString &fileName);

// Save View by the file's extension; the working folder follows a successful save.
Status saveView(Document &doc, const QString &fileName);

} // namespace glyphor
