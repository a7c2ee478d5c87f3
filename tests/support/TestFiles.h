/*
 * Writes and reads whole files for tests and makes up predictable bytes to put in them.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

inline void writeTestFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

inline QByteArray readTestFile(const QString &path)
{
    QFile f(path);
    /* A file that cannot be opened reads like an empty one. */
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray patternBytes(int size, int seed)
{
    /* Seed 5 gives 155, 162, 169 and so on, modulo 256. */
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed * 31) & 0xFF);
    return b;
}
