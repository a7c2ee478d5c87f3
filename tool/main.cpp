// glyphor-tool: the editor's loads, saves, exports and renderers for build scripts.
#include "CommandLine.h"
#include "Commands.h"
#include "Version.h"

#include <QCoreApplication>

using namespace glyphor;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const ParsedCommandLine parsed = parseCommandLine(app.arguments().mid(1));
    switch (parsed.action) {
    case ParsedCommandLine::Help:
        printOut(helpText());
        return ExitOk;
    case ParsedCommandLine::Version:
        printOut(QStringLiteral("glyphor-tool %1\n").arg(versionString()));
        return ExitOk;
    case ParsedCommandLine::Usage:
        printError(QStringLiteral("glyphor-tool: ") + parsed.problem + u'\n' + usageText());
        return ExitUsage;
    case ParsedCommandLine::Run:
        break;
    }
    return runCommand(parsed.options);
}
