#pragma once

#include <QString>
#include <QStringList>

class WindowServices;

// The working files, in the working folder.
inline const QString DefaultViewFile = QStringLiteral("default.atrview");
inline const QString DefaultFontFile = QStringLiteral("Default.fnt");

// Writes the carried default view and palette where they are missing; false, with the
// error shown, when one cannot be written.
bool extractDefaultFiles(WindowServices &window);

// Makes the user's data folder the working folder, created when missing; the file
// arguments keep naming what they named. A folder that cannot be used is shown, and the
// working folder stays.
void enterDataFolder(QStringList &files);
