#include "Version.h"

#include <QStringList>

namespace glyphor {

std::array<quint16, 4> GetFileVersionParts()
{
    return {GLYPHOR_VERSION_MAJOR, GLYPHOR_VERSION_MINOR, GLYPHOR_VERSION_RELEASE,
            GLYPHOR_VERSION_BUILD};
}

QString GetVersionString()
{
    QStringList parts;
    for (quint16 p : GetFileVersionParts())
        parts << QString::number(p);
    return parts.join(u'.');
}

} // namespace glyphor
