#include "FontFile.h"

#include "SafeFile.h"

#include <QFile>

#include <algorithm>
#include <cstring>

QString FontLoadResult::sizeMessage() const
{
    return QStringLiteral("File size different (%1) than expected (%2), %3 bytes read.")
        .arg(size)
        .arg(expected)
        .arg(count);
}

FontLoadResult Load_font(const QString &fileName, FontSlot slot, TFontBuffer &ft)
{
    FontLoadResult r;
    r.expected = slot == FontSlot::Dual ? 2 * FontBytes : FontBytes;
    QByteArray bytes;
    if (!ReadFileHead(fileName, r.expected, bytes, &r.size, &r.error))
        return r;
    r.ok = true;
    r.count = int(bytes.size());
    const int offset = slot == FontSlot::Dual ? 0 : int(slot) * FontBytes;
    std::memcpy(ft.data() + offset, bytes.constData(), size_t(r.count));
    return r;
}

bool Save_font(const QString &fileName, FontSlot slot, const TFontBuffer &ft, QString *error)
{
    const int offset = slot == FontSlot::Font2 ? FontBytes : 0;
    return WriteFileAtomically(
        fileName, QByteArray(reinterpret_cast<const char *>(ft.data()) + offset, FontBytes),
        error);
}

bool ReadFontCharacter(const QString &fileName, int code, std::array<quint8, 8> &bytes,
                       QString *error)
{
    const int needed = (code + 1) * CharBytes;
    QByteArray head;
    qint64 size = 0;
    if (!ReadFileHead(fileName, needed, head, &size, error))
        return false;
    if (head.size() < needed) {
        if (error)
            *error = QStringLiteral("Cannot restore character %1 from \"%2\": the file holds "
                                    "only %3 bytes.")
                         .arg(code)
                         .arg(fileName)
                         .arg(size);
        return false;
    }
    std::copy_n(head.constData() + code * CharBytes, CharBytes, bytes.begin());
    return true;
}
