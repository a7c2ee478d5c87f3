#pragma once

#include <QString>

class WindowServices;

// The working files, in the working folder.
inline const QString DefaultViewFile = QStringLiteral("default.atrview");
inline const QString DefaultFontFile = QStringLiteral("Default.fnt");

// Writes the carried default view and palette where they are missing; false, with the
// error shown, when one cannot be written.
bool extractDefaultFiles(WindowServices &window);
