#pragma once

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
    int font = 1;
    bool fontGiven = false;
    bool hex = false;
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
ParsedCommandLine ParseCommandLine(const QStringList &arguments);

QString UsageText();
QString HelpText();
