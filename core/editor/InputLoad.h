#pragma once

#include "Document.h"
#include "DocumentFiles.h"
#include "Result.h"

#include <QString>

namespace glyphor {

// What a load by file name did, for a person reading the tool's output.
struct InputLoad
{
    QString description;
    qint64 fileSize = 0;
};

// Reads and applies a file of any kind as Load 1 or Load View does, taking a view
// file's embedded fonts; the editor's question is answered yes. A failure changes nothing.
Result<InputLoad> loadInput(Document &doc, const QString &fileName, InputKind kind);

} // namespace glyphor
