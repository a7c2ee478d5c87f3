#include "SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool ReadFileHead(const QString &fileName, qint64 limit, QByteArray &bytes, qint64 *fileSize,
                  QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Cannot read \"%1\": %2").arg(fileName, reason);
        return false;
    };
    if (fileName.isEmpty())
        return fail(QStringLiteral("no file name given"));
    if (QFileInfo(fileName).isDir())
        return fail(QStringLiteral("it is a folder"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const qint64 size = file.size();
    QByteArray data = file.read(limit);
    if (data.isNull() && file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    bytes = data;
    if (fileSize)
        *fileSize = size;
    return true;
}

bool WriteFileAtomically(const QString &fileName, const QByteArray &bytes, QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Cannot write \"%1\": %2").arg(fileName, reason);
        return false;
    };
    if (fileName.isEmpty())
        return fail(QStringLiteral("no file name given"));
    if (QFileInfo(fileName).isDir())
        return fail(QStringLiteral("it is a folder"));
    const QFileInfo info(fileName);
    if (info.exists() && !info.isFile()) {
        // A device such as /dev/full cannot be replaced by renaming; write it in place.
        QFile device(fileName);
        if (!device.open(QIODevice::WriteOnly) || device.write(bytes) != bytes.size() ||
            !device.flush())
            return fail(device.errorString());
        return true;
    }
    // Unbuffered and in a loop: a device that fills up takes part of a write without an
    // error, and the buffered QSaveFile would then commit the cut file over the old one.
    // The next write meets the device's error and gives the reason.
    QSaveFile file(fileName);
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
    return true;
}
