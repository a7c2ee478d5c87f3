#pragma once

#include "Result.h"

#include <QByteArray>
#include <QString>

namespace glyphor {

struct FileHead
{
    QByteArray bytes; // at most the limit asked for
    qint64 size = 0;  // the whole file's
};

// Reads at most `limit` bytes from the start of a file. Fails, naming the file and the
// system's reason, when it cannot be opened or read, or is not a regular file (a folder,
// a named pipe, a socket or a device), which is refused before it is opened.
Result<FileHead> readFileHead(const QString &fileName, qint64 limit);

// Replaces a file with `bytes` through a temporary file, so a failed write leaves the
// previous file as it was. Links are followed once, and the bytes go where they led then.
// Where the folder refuses the temporary file but the file itself may be written, the file
// is written in place instead, its room taken before the first byte, and so is a device. A
// named pipe or a socket is refused before it is opened.
Status writeFileAtomically(const QString &fileName, const QByteArray &bytes);

// Why a file name that must stay in `folder` may not be written, or empty when it may:
// every link on the way followed, as the writer follows them, it must lead to a regular
// file, or to none yet, in `folder` or below it.
QString confinedWriteProblem(const QString &fileName, const QString &folder);

} // namespace glyphor
