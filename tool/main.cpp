// glyphor-tool: the editor's loads, saves, exports and renderers for build scripts.
#include "CommandLine.h"
#include "Commands.h"
#include "Version.h"

#include <QCoreApplication>

using namespace glyphor;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const ParsedCommandLine parsed = ParseCommandLine(app.arguments().mid(1));
    switch (parsed.action) {
    case ParsedCommandLine::Help:
        PrintOut(HelpText());
        return ExitOk;
    case ParsedCommandLine::Version:
        PrintOut(QStringLiteral("glyphor-tool %1\n").arg(versionString()));
        return ExitOk;
    case ParsedCommandLine::Usage:
        PrintError(QStringLiteral("glyphor-tool: ") + parsed.problem + u'\n' + UsageText());
        return ExitUsage;
    case ParsedCommandLine::Run:
        break;
    }
    return RunCommand(parsed.options);
}
