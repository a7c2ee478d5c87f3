#include "FontFile.h"

#include "SafeFile.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace glyphor {

Result<FontLoad> readFontFile(const QString &fileName, FontSlot slot, FontBuffer &fonts)
{
    FontLoad load;
    load.expected = slot == FontSlot::Dual ? 2 * FontBytes : FontBytes;
    const Result<FileHead> head = readFileHead(fileName, load.expected);
    if (!head)
        return head.error();
    load.size = head->size;
    load.count = int(head->bytes.size());
    std::memcpy(fonts.data() + fontFirstByte(slot), head->bytes.constData(), size_t(load.count));
    Result<FontLoad> done(load);
    if (load.count != load.expected)
        done.warn(Message::about(
            fileName, QStringLiteral("File size different (%1) than expected (%2), %3 bytes read.")
                          .arg(load.size)
                          .arg(load.expected)
                          .arg(load.count)));
    return done;
}

Status writeFontFile(const QString &fileName, FontSlot slot, const FontBuffer &fonts)
{
    return writeFileAtomically(
        fileName,
        QByteArray(reinterpret_cast<const char *>(fonts.data()) + fontFirstByte(slot), FontBytes));
}

Result<std::array<quint8, 8>> readFontCharacter(const QString &fileName, int code)
{
    const int needed = (code + 1) * CharBytes;
    const Result<FileHead> head = readFileHead(fileName, needed);
    if (!head)
        return head.error();
    if (head->bytes.size() < needed)
        return Message::naming(
            QStringLiteral("Cannot restore character %1 from \"%2\": the file holds "
                           "only %3 bytes.")
                .arg(code)
                .arg(fileName)
                .arg(head->size));
    std::array<quint8, 8> bytes{};
    std::copy_n(head->bytes.constData() + code * CharBytes, CharBytes, bytes.begin());
    return bytes;
}

} // namespace glyphor
