#include "ViewEmulator.h"

#include "ViewExecutable.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace glyphor {

std::optional<QStringList> viewEmulatorCommand()
{
    const QStringList named = QProcess::splitCommand(qEnvironmentVariable("GLYPHOR_EMULATOR"));
    if (!named.isEmpty())
        return named;
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("atari800"));
    if (!onPath.isEmpty())
        return QStringList{onPath};
    return std::nullopt;
}

Status runViewInEmulator(const Document &doc, QObject *owner)
{
    const std::optional<QStringList> command = viewEmulatorCommand();
    if (!command)
        return Message::naming(QStringLiteral(
            "No emulator to run the view in: install atari800, or set GLYPHOR_EMULATOR to "
            "the command that runs an Atari executable, for example \"atari800 -xl\"."));

    auto *process = new QProcess(owner);
    // Owned by the process, so that it goes when the emulator has ended.
    auto *file = new QTemporaryFile(QDir::tempPath() + QStringLiteral("/glyphor-view-XXXXXX.xex"),
                                    process);
    const QByteArray executable = viewExecutable(doc);
    if (!file->open() || file->write(executable) != executable.size() || !file->flush()) {
        const QString reason = file->errorString();
        delete process;
        return Message::naming(
            QStringLiteral("Cannot write the view's executable for the emulator: %1").arg(reason));
    }
    file->close();
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(command->first(), command->mid(1) << file->fileName());
    if (!process->waitForStarted()) {
        const QString reason = process->errorString();
        delete process;
        return Message::naming(
            QStringLiteral("Cannot start the emulator \"%1\": %2").arg(command->first(), reason));
    }
    return success();
}

} // namespace glyphor
