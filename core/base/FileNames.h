#pragma once

#include <QString>

namespace glyphor {

// Names are split at the last separator of either kind, as names typed on other systems
// may carry backslashes.
inline qsizetype lastSeparator(const QString &name)
{
    return qMax(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
}

// What follows the last separator.
inline QString fileNamePart(const QString &name)
{
    return name.mid(lastSeparator(name) + 1);
}

// The folder, ending with its separator; empty when there is none.
inline QString folderPart(const QString &name)
{
    return name.left(lastSeparator(name) + 1);
}

} // namespace glyphor
