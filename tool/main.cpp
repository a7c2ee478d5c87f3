// glyphor-tool: the editor's loads, saves, exports and renderers for build scripts.
#include "ArgumentNames.h"
#include "CommandLine.h"
#include "Commands.h"
#include "PrintableText.h"
#include "Version.h"

#include <QCoreApplication>

#include <cstdio>

using namespace glyphor;

namespace {

// `problem` already printable on a terminal.
int usageError(const QString &problem)
{
    const QString text = QStringLiteral("glyphor-tool: ") + problem + u'\n' + usageText();
    std::fputs(text.toLocal8Bit().constData(), stderr);
    return ExitUsage;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const QString problem = argumentEncodingProblem(argc, argv); !problem.isEmpty())
        return usageError(problem);
    QCoreApplication app(argc, argv);
    const ParsedCommandLine parsed = parseCommandLine(app.arguments().mid(1));
    switch (parsed.action) {
    case ParsedCommandLine::Help:
        return printOut(helpText()) ? ExitOk : ExitFailed;
    case ParsedCommandLine::Version:
        return printOut(QStringLiteral("glyphor-tool %1\n").arg(versionString())) ? ExitOk
                                                                                  : ExitFailed;
    case ParsedCommandLine::Usage:
        return usageError(printableText(parsed.problem));
    case ParsedCommandLine::Run:
        break;
    }
    return runCommand(parsed.options);
}
