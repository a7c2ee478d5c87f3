#include "Version.h"

#include <QStringList>

namespace glyphor {

std::array<quint16, 4> versionParts()
{
    return {GLYPHOR_VERSION_MAJOR, GLYPHOR_VERSION_MINOR, GLYPHOR_VERSION_RELEASE,
            GLYPHOR_VERSION_BUILD};
}

QString versionString()
{
    QStringList parts;
    for (quint16 p : versionParts())
        parts << QString::number(p);
    return parts.join(u'.');
}

} // namespace glyphor
