#pragma once

#include <QString>

#include <array>

// major, minor, release, build; fixed at build time from the project version.
std::array<quint16, 4> GetFileVersionParts();
QString GetVersionString();
