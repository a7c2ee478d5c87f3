#pragma once

#include "ExportGenerators.h"

#include <QString>
#include <QStringList>

enum ExitStatus
{
    ExitOk = 0,
    ExitFailed = 1,
    ExitUsage = 2
};

// One command line, checked: every value is one the command accepts.
struct Options
{
    QString command;
    QString input; // the picture for import
    QString output;
    QString type;                           // export
    QString what = QStringLiteral("panel"); // render
    QString mode;                           // import; empty: the mode of the state
    QString view;                           // import
    glyphor::FontSlot font = glyphor::FontSlot::Font1;
    bool fontGiven = false;
    int width = 0;      // import-screen; 0: found in the picture
    bool offsetGiven = false;
    int offsetX = 0;    // import-screen: the screen's top left in the picture
    int offsetY = 0;
    QString palette;    // import-screen: a palette file to try as well
    int background = -1; // import-screen: the background's colour value; -1: the most frequent
    bool reduce = false; // import-screen: merge similar characters until the screen fits
    bool clearUnused = false; // compact: zero the characters no cell uses
    bool hex = false;
    int firstLine = glyphor::BasicDataFirstLine; // export --type basic: the REM line's number
    bool firstLineGiven = false;
};

struct ParsedCommandLine
{
    enum Action
    {
        Run,
        Help,
        Version,
        Usage
    } action = Usage;
    Options options;
    QString problem; // for Usage
};

// `arguments` without the program name.
ParsedCommandLine parseCommandLine(const QStringList &arguments);

QString usageText();
QString helpText();
