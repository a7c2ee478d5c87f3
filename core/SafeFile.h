#pragma once

#include <QByteArray>
#include <QString>

// Reads at most `limit` bytes from the start of a file. Fails, naming the file and the
// system's reason, when it cannot be opened or read (a folder counts as unreadable).
bool ReadFileHead(const QString &fileName, qint64 limit, QByteArray &bytes, qint64 *fileSize,
                  QString *error);

// Replaces a file with `bytes` through a temporary file, so a failed write leaves the
// previous file as it was.
bool WriteFileAtomically(const QString &fileName, const QByteArray &bytes, QString *error);
