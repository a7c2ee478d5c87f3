#include "SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphor {

namespace {

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Empty for a regular file. Anything else is refused: opening a named pipe waits for a
// writer that may never come, and a device may never end.
QString kindProblem(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder");
    const char *kind = S_ISFIFO(mode)   ? "a named pipe"
                       : S_ISSOCK(mode) ? "a socket"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                                        : "of an unknown kind";
    return QStringLiteral("it is not a regular file (%1)").arg(QLatin1String(kind));
}

// Where QSaveFile puts the bytes: it follows links, even to a file that does not exist.
QFileInfo writeTarget(const QString &fileName)
{
    QFileInfo info(fileName);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info;
}

// Opens `path` into `file` without waiting, as a named pipe or a device may never answer,
// and gives in `st` what was opened, which may no longer be what the name showed before.
// Empty when it went well, else the reason.
QString openWithoutWaiting(const QByteArray &path, int flags, QIODevice::OpenMode mode,
                           QFile &file, struct stat &st)
{
    const int fd = ::open(path.constData(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return systemReason(errno);
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    if (::fstat(fd, &st) != 0)
        return systemReason(errno);
    return {};
}

} // namespace

Result<FileHead> readFileHead(const QString &fileName, qint64 limit)
{
    auto fail = [&](const QString &reason) {
        return Message::naming(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, reason));
    };
    if (fileName.isEmpty())
        return fail(QStringLiteral("no file name given"));
    const QByteArray path = QFile::encodeName(fileName);
    struct stat st = {};
    if (::stat(path.constData(), &st) != 0)
        return fail(systemReason(errno));
    if (const QString problem = kindProblem(st.st_mode); !problem.isEmpty())
        return fail(problem);
    // Checked again, should something else have taken the name since.
    QFile file;
    if (const QString problem = openWithoutWaiting(path, O_RDONLY, QIODevice::ReadOnly, file, st);
        !problem.isEmpty())
        return fail(problem);
    if (const QString problem = kindProblem(st.st_mode); !problem.isEmpty())
        return fail(problem);
    const qint64 size = file.size();
    // The buffer grows with what the file holds: a read of `limit` at once would take that
    // much memory for the smallest file.
    QByteArray data;
    data.reserve(qsizetype(qBound<qint64>(0, size, limit)));
    char chunk[64 * 1024];
    while (data.size() < limit) {
        const qint64 n = file.read(chunk, qMin<qint64>(sizeof chunk, limit - data.size()));
        if (n < 0)
            return fail(file.errorString());
        if (n == 0)
            break;
        data.append(chunk, qsizetype(n));
    }
    return FileHead{data, size};
}

Status writeFileAtomically(const QString &fileName, const QByteArray &bytes)
{
    auto fail = [&](const QString &reason) {
        return Message::naming(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, reason));
    };
    if (fileName.isEmpty())
        return fail(QStringLiteral("no file name given"));
    const QFileInfo info(fileName);
    if (info.isDir())
        return fail(QStringLiteral("it is a folder"));
    if (info.exists() && !info.isFile()) {
        // A device such as /dev/full cannot be replaced by renaming; write it in place. A
        // named pipe would wait for a reader that may never come, and a socket takes no
        // file: both are refused, and checked again on what was opened, without waiting,
        // should something else have taken the name since.
        const QByteArray path = QFile::encodeName(fileName);
        struct stat st = {};
        if (::stat(path.constData(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)))
            return fail(kindProblem(st.st_mode));
        QFile device;
        if (const QString problem =
                openWithoutWaiting(path, O_WRONLY, QIODevice::WriteOnly, device, st);
            !problem.isEmpty())
            return fail(problem);
        if (S_ISFIFO(st.st_mode))
            return fail(kindProblem(st.st_mode));
        // Blocking again: a device that is slow to take the bytes is no failure.
        const int fd = device.handle();
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (device.write(bytes) != bytes.size() || !device.flush())
            return fail(device.errorString());
        return success();
    }
    // Unbuffered and in a loop: a device that fills up takes part of a write without an
    // error, and the buffered QSaveFile would then commit the cut file over the old one.
    // The next write meets the device's error and gives the reason.
    QSaveFile file(fileName);
    // A folder that refuses new files still lets a writable file in it be replaced in
    // place; that gives up keeping the old file on a failure, so only there.
    const QFileInfo target = writeTarget(fileName);
    file.setDirectWriteFallback(target.isFile() && target.isWritable() &&
                                !QFileInfo(target.absolutePath()).isWritable());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return fail(reason);
        }
        done += n;
    }
    if (!file.commit())
        return fail(file.errorString());
    return success();
}

QString confinedWriteProblem(const QString &fileName, const QString &folder)
{
    const QFileInfo target = writeTarget(fileName);
    // The target's folder with its own links resolved; the target itself may not exist.
    const QString landing = QFileInfo(target.absolutePath()).canonicalFilePath();
    QString inside = QFileInfo(folder).canonicalFilePath();
    // Where either folder is gone, the write cannot land anywhere and gives its own reason.
    if (landing.isEmpty() || inside.isEmpty())
        return {};
    if (!inside.endsWith(u'/'))
        inside += u'/';
    if (!(landing + u'/').startsWith(inside))
        return QStringLiteral("it is a link to a file outside the view file's folder");
    struct stat st = {};
    if (::stat(QFile::encodeName(target.filePath()).constData(), &st) == 0 && !S_ISDIR(st.st_mode))
        return kindProblem(st.st_mode);
    return {};
}

} // namespace glyphor
