#pragma once

#include <QString>

#include <array>

namespace glyphor {

// major, minor, release, build; fixed at build time from the project version.
std::array<quint16, 4> versionParts();
QString versionString();

} // namespace glyphor
