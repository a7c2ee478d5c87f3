/*
 * Writes the view as an executable into a temporary file and runs an emulator on it. The command
 * comes from an environment variable split into words, or else from the PATH. Ownership does the
 * cleaning up: the process belongs to the caller's owner and the file to the process, so deleting
 * the process removes the file too. Handlers on the process collect its output and report an early
 * failure after the starting call has returned.
 */
#include "ViewEmulator.h"

#include "ViewExecutable.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <memory>

namespace glyphor {

namespace {

// An emulator that ends this soon after its start has failed to run the view.
constexpr qint64 EarlyEndMilliseconds = 2000;
// What is kept of the emulator's output for that message; the rest is dropped as it comes,
// so a talkative emulator costs no memory.
constexpr qsizetype KeptOutputBytes = 4096;
constexpr int KeptOutputLines = 5;

// Where the executable waits for the emulator. A TMPDIR that names no folder leaves Qt's
// temporary folder empty, and the file would land in the root folder: the user's own
// runtime folder (only when named, as Qt would otherwise make one in that same temporary
// folder) or cache folder instead.
QString executableFolder()
{
    if (const QString temp = QDir::tempPath(); !temp.isEmpty())
        return temp;
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
            return runtime;
    }
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty() && QDir().mkpath(cache))
        return cache;
    return {};
}

QString lastLines(const QByteArray &output)
{
    QStringList lines = QString::fromLocal8Bit(output).split(u'\n');
    for (QString &line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    // With seven lines left the last five stay, from index 2; with three the difference is -2, and
    // qMax keeps them all.
    return lines.mid(qMax(0, lines.size() - KeptOutputLines)).join(u'\n');
}

QString earlyEndMessage(const QString &program, const QProcess &process, const QByteArray &output)
{
    QString text =
        process.exitStatus() == QProcess::CrashExit
            ? QStringLiteral("The emulator \"%1\" crashed as it started.").arg(program)
            : QStringLiteral("The emulator \"%1\" ended as it started, with exit code %2.")
                  .arg(program)
                  .arg(process.exitCode());
    if (const QString lines = lastLines(output); !lines.isEmpty())
        text += QStringLiteral(" Its last lines:\n") + lines;
    return text;
}

} // namespace

// Walks the line once and joins quoted and plain pieces into one word until a blank outside quotes
// ends it: -a"b c"d gives the single word -ab cd.
std::optional<QStringList> splitCommandLine(const QString &line)
{
    QStringList words;
    QString word;
    bool inWord = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
            continue;
        }
        // Set before the quotes are read, so a pair of quotes with nothing inside still counts as
        // a word.
        inWord = true;
        if (c == u'\'') {
            const qsizetype close = line.indexOf(u'\'', i + 1);
            if (close < 0)
                return std::nullopt;
            word += line.mid(i + 1, close - i - 1);
            // Leaves i on the closing quote; the loop's own step moves past it.
            i = close;
        } else if (c == u'"') {
            for (++i; i < line.size() && line[i] != u'"'; ++i) {
                // Only a backslash before a quote or another backslash is dropped here: "a\"b"
                // gives a"b, while "a\b" keeps its backslash.
                if (line[i] == u'\\' && i + 1 < line.size() &&
                    (line[i + 1] == u'"' || line[i + 1] == u'\\'))
                    ++i;
                word += line[i];
            }
            if (i >= line.size())
                return std::nullopt;
        } else {
            // A backslash that ends the line has no character to keep and stands for itself.
            if (c == u'\\' && i + 1 < line.size())
                ++i;
            word += line[i];
        }
    }
    if (inWord)
        words << word;
    return words;
}

Result<QStringList> viewEmulatorCommand()
{
    const QString variable = qEnvironmentVariable("GLYPHOR_EMULATOR");
    const std::optional<QStringList> named = splitCommandLine(variable);
    if (!named)
        return Message::naming(
            QStringLiteral("Cannot run the emulator in GLYPHOR_EMULATOR (%1): a quote is not "
                           "closed.")
                .arg(variable));
    // A variable that is unset or holds only blanks gives no words, and the search goes on to the
    // PATH.
    if (!named->isEmpty())
        return *named;
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("atari800"));
    if (!onPath.isEmpty())
        return QStringList{onPath};
    return Message::naming(QStringLiteral(
        "No emulator to run the view in: install atari800, or set GLYPHOR_EMULATOR to "
        "the command that runs an Atari executable, for example \"atari800 -xl\"."));
}

Status runViewInEmulator(const Document &doc, QObject *owner,
                         const std::function<void(const QString &)> &reportEarlyEnd)
{
    const Result<QStringList> command = viewEmulatorCommand();
    if (!command)
        return command.error();

    auto *process = new QProcess(owner);
    // Deleting the process takes its child, the temporary file, along. The callers' text is built
    // before the call, so errorString() is still read from a living object.
    auto fail = [&](const QString &text) {
        delete process;
        return Message::naming(text);
    };
    const QString folder = executableFolder();
    if (folder.isEmpty())
        return fail(QStringLiteral("Cannot write the view's executable for the emulator: there "
                                   "is no temporary folder (TMPDIR names none, and there is "
                                   "no runtime or cache folder)."));
    // Owned by the process, so that it goes when the emulator has ended.
    auto *file = new QTemporaryFile(folder + QStringLiteral("/glyphor-view-XXXXXX.xex"), process);
    const QByteArray executable = viewExecutable(doc);
    if (!file->open() || file->write(executable) != executable.size() || !file->flush())
        return fail(QStringLiteral("Cannot write the view's executable for the emulator: %1")
                        .arg(file->errorString()));
    // Closing leaves the file on the disk under its name; it is removed when the QTemporaryFile is
    // destroyed.
    file->close();

    process->setProcessChannelMode(QProcess::MergedChannels);
    const auto output = std::make_shared<QByteArray>();
    QObject::connect(process, &QProcess::readyReadStandardOutput, process, [process, output] {
        output->append(process->readAllStandardOutput());
        // With 4096 bytes held and 100 more arriving, the oldest 100 go.
        if (output->size() > KeptOutputBytes)
            output->remove(0, output->size() - KeptOutputBytes);
    });
    QElapsedTimer clock;
    clock.start();
    const QString program = command->first();
    QObject::connect(process, &QProcess::finished, process,
                     [process, output, clock, program, reportEarlyEnd] {
                         const bool failed = process->exitStatus() == QProcess::CrashExit ||
                                             process->exitCode() != 0;
                         // A failure counts as early only by this clock: exit code 1 after 500 ms
                         // is reported, after 3000 ms it is not.
                         if (failed && clock.elapsed() < EarlyEndMilliseconds) {
                             // Takes what the process wrote last and the handler above has not
                             // read yet, so the message can show it.
                             output->append(process->readAllStandardOutput());
                             reportEarlyEnd(earlyEndMessage(program, *process, *output));
                         }
                         process->deleteLater();
                     });
    // For the command atari800 -xl the program is atari800, and the arguments are -xl and then the
    // file's name, which comes last.
    process->start(program, command->mid(1) << file->fileName());
    if (!process->waitForStarted())
        return fail(QStringLiteral("Cannot start the emulator \"%1\": %2")
                        .arg(program, process->errorString()));
    return success();
}

void endViewEmulators(QObject *owner)
{
    for (QProcess *process : owner->findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        // A killed process counts as crashed, and within its first two seconds the finished
        // handler would report that, so the handlers are cut off before the kill.
        process->disconnect();
        process->kill();
        // The process has to end before its object is deleted, which also removes the file it was
        // reading.
        process->waitForFinished();
        delete process;
    }
}

} // namespace glyphor
