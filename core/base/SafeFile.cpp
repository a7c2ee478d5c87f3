#include "SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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

// Where the writer puts the bytes: it follows links, even to a file that does not exist.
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

// Writes all of `bytes` from where `fd` stands; empty when it went well, else the reason. A
// device that fills up takes part of a write without an error, and the next write gives the
// reason.
QString writeAll(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return systemReason(n < 0 ? errno : ENOSPC);
        done += n;
    }
    return {};
}

// A file system that cannot sync (EINVAL) keeps the bytes as well as it can anyway.
bool syncedToDisk(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// Opens the file `st` showed at `path` for writing, following no link and waiting for no
// reader; -1 with the reason in `problem` when it cannot, or when the name has been given to
// another file since.
int openSeenFile(const QByteArray &path, const struct stat &st, QString &problem)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem = systemReason(errno);
        return -1;
    }
    struct stat opened = {};
    if (::fstat(fd, &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino) {
        ::close(fd);
        problem = QStringLiteral("another file took its name while it was written");
        return -1;
    }
    return fd;
}

QString writeDevice(const QByteArray &path, const struct stat &st, const QByteArray &bytes)
{
    QString problem;
    const int fd = openSeenFile(path, st, problem);
    if (fd < 0)
        return problem;
    // Blocking again: a device that is slow to take the bytes is no failure.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    problem = writeAll(fd, bytes);
    ::close(fd);
    return problem;
}

// A new file beside `path`, named after it, for replaceThroughTemporary; -1 when none can be
// made, with errno set.
int createTemporary(const QByteArray &path, mode_t mode, QByteArray &temporary)
{
    for (int attempt = 0; attempt < 64; ++attempt) {
        temporary = path + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Fills the temporary file `fd` made by createTemporary and renames it to `path`, so that
// a failure leaves the previous file, if any (`previous`), as it was. Empty when it went
// well, else the reason.
QString replaceThroughTemporary(int fd, const QByteArray &temporary, const QByteArray &path,
                                const struct stat *previous, const QByteArray &bytes)
{
    QString problem = writeAll(fd, bytes);
    if (problem.isEmpty() && previous && ::fchmod(fd, previous->st_mode & 07777) != 0)
        problem = systemReason(errno);
    if (problem.isEmpty() && !syncedToDisk(fd))
        problem = systemReason(errno);
    if (::close(fd) != 0 && problem.isEmpty())
        problem = systemReason(errno);
    if (problem.isEmpty() && ::rename(temporary.constData(), path.constData()) != 0)
        problem = systemReason(errno);
    if (!problem.isEmpty())
        ::unlink(temporary.constData());
    return problem;
}

// Overwrites the regular file `st` at `path` with `bytes` where no temporary file may be made.
// The room for the bytes is taken first and the file cut to their size last, so that a full
// disk leaves the previous file as it was.
QString writeInPlace(const QByteArray &path, const struct stat &st, const QByteArray &bytes)
{
    QString problem;
    const int fd = openSeenFile(path, st, problem);
    if (fd < 0)
        return problem;
    // Also over the previous file's length, whose holes would take room as well.
    if (const int error = bytes.isEmpty() ? 0 : ::posix_fallocate(fd, 0, off_t(bytes.size()));
        error != 0) {
        // The part it may have added beyond the previous end goes again.
        ::ftruncate(fd, st.st_size);
        problem = systemReason(error);
    }
    if (problem.isEmpty())
        problem = writeAll(fd, bytes);
    if (problem.isEmpty() && ::ftruncate(fd, off_t(bytes.size())) != 0)
        problem = systemReason(errno);
    if (problem.isEmpty() && !syncedToDisk(fd))
        problem = systemReason(errno);
    if (::close(fd) != 0 && problem.isEmpty())
        problem = systemReason(errno);
    return problem;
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
    // The links are followed once; what the path shows is checked, and the bytes go there and
    // nowhere else, even where a link is changed meanwhile to lead to another kind of file.
    const QByteArray path = QFile::encodeName(writeTarget(fileName).filePath());
    struct stat st = {};
    const bool exists = ::lstat(path.constData(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode))
        return fail(QStringLiteral("its links lead to no file: they form a loop, or changed "
                                   "while they were followed"));
    if (exists && !S_ISREG(st.st_mode)) {
        // A device such as /dev/full cannot be replaced by renaming; write it in place. A
        // named pipe would wait for a reader that may never come, and a socket takes no file.
        if (!S_ISCHR(st.st_mode) && !S_ISBLK(st.st_mode))
            return fail(kindProblem(st.st_mode));
        const QString problem = writeDevice(path, st, bytes);
        return problem.isEmpty() ? success() : fail(problem);
    }
    // A file the user may not write is kept, though the folder would let it be replaced.
    if (exists && ::access(path.constData(), W_OK) != 0)
        return fail(systemReason(errno));
    QByteArray temporary;
    const int fd = createTemporary(path, exists ? 0600 : 0666, temporary);
    QString problem;
    if (fd >= 0) {
        problem = replaceThroughTemporary(fd, temporary, path, exists ? &st : nullptr, bytes);
    } else if (const int error = errno; error == EACCES && exists) {
        // A folder that refuses new files still lets a writable file in it be written in
        // place.
        problem = writeInPlace(path, st, bytes);
    } else {
        problem = systemReason(error);
    }
    return problem.isEmpty() ? success() : fail(problem);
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
