#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A broken promise is a finding: say which one and abort, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Deterministic, non-trivial contents for buffers the readers must leave alone.
template <typename Array> void FillPattern(Array &a, int seed)
{
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<typename Array::value_type>((i * 37 + size_t(seed) * 101 + 5) & 0xFF);
}

// The readers that take a file name get the input through one file in a private folder.
class fuzzFile
{
public:
    explicit fuzzFile(const QString &name) : path_(folder().filePath(name)) {}
    const QString &path() const { return path_; }
    void write(const QByteArray &bytes) const
    {
        QFile f(path_);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(bytes) == bytes.size());
    }

private:
    static QDir folder()
    {
        static QTemporaryDir dir;
        FUZZ_CHECK(dir.isValid());
        return QDir(dir.path());
    }
    QString path_;
};
