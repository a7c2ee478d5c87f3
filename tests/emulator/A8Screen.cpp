#include "A8Screen.h"

#include "support/TestFiles.h"

#include <QList>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A binary PGM of the emulator's size.
bool parsePgm(const QByteArray &file, QByteArray &values)
{
    QList<QByteArray> fields;
    qsizetype i = 0;
    while (fields.size() < 4 && i < file.size()) {
        while (i < file.size() && QChar(file[i]).isSpace())
            ++i;
        const qsizetype start = i;
        while (i < file.size() && !QChar(file[i]).isSpace())
            ++i;
        fields << file.mid(start, i - start);
    }
    if (fields != QList<QByteArray>{"P5", QByteArray::number(ScreenWidth),
                                    QByteArray::number(ScreenHeight), "255"})
        return false;
    values = file.mid(i + 1);
    return values.size() == ScreenWidth * ScreenHeight;
}

} // namespace

namespace {

// Runs a8screen with `arguments`, its picture and memory files in `dir`.
Screen runIn(const QTemporaryDir &dir, const QString &a8screen, QStringList arguments)
{
    const QString picture = dir.filePath(QStringLiteral("screen.pgm"));
    arguments << picture;
    QProcess p;
    p.start(a8screen, arguments);
    Screen s;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        s.error = QStringLiteral("a8screen failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return s;
    }
    // It can report a program it could not open and still exit with 0.
    if (!parsePgm(readTestFile(picture), s.values))
        s.error = QStringLiteral("a8screen wrote no picture of its screen size: ") +
                  QString::fromLocal8Bit(p.readAllStandardError());
    s.memory = readTestFile(dir.filePath(QStringLiteral("memory.bin")));
    return s;
}

QStringList memoryOption(const QTemporaryDir &dir, quint16 address, int length)
{
    return {QStringLiteral("--memory"), QStringLiteral("%1:%2:%3")
                                            .arg(address, 0, 16)
                                            .arg(length, 0, 16)
                                            .arg(dir.filePath(QStringLiteral("memory.bin")))};
}

} // namespace

Screen runA8Screen(const QString &a8screen, const QByteArray &xex, const QStringList &options,
                   quint16 address, int length)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("view.xex"));
    writeTestFile(program, xex);
    QStringList arguments = options;
    if (length > 0)
        arguments << memoryOption(dir, address, length);
    return runIn(dir, a8screen, arguments << program);
}

Screen runBasic(const QString &a8screen, const QString &folder, const QString &typed, int frames)
{
    QTemporaryDir dir;
    return runIn(dir, a8screen,
                 QStringList{QStringLiteral("--basic"), QStringLiteral("--hdir"), folder,
                             QStringLiteral("--frames"), QString::number(frames),
                             QStringLiteral("--type"), QStringLiteral("30:") + typed} +
                     memoryOption(dir, 0, MemoryBytes));
}
