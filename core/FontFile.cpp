#include "FontFile.h"

#include "SafeFile.h"

#include <QFile>

#include <algorithm>
#include <cstring>

glyphor::Result<glyphor::FontLoad> Load_font(const QString &fileName, FontSlot slot,
                                             TFontBuffer &ft)
{
    glyphor::FontLoad load;
    load.expected = slot == FontSlot::Dual ? 2 * FontBytes : FontBytes;
    const glyphor::Result<FileHead> head = ReadFileHead(fileName, load.expected);
    if (!head)
        return head.error();
    load.size = head->size;
    load.count = int(head->bytes.size());
    const int offset = slot == FontSlot::Dual ? 0 : int(slot) * FontBytes;
    std::memcpy(ft.data() + offset, head->bytes.constData(), size_t(load.count));
    glyphor::Result<glyphor::FontLoad> done(load);
    if (load.count != load.expected)
        done.warn(glyphor::Message::about(
            fileName, QStringLiteral("File size different (%1) than expected (%2), %3 bytes read.")
                          .arg(load.size)
                          .arg(load.expected)
                          .arg(load.count)));
    return done;
}

glyphor::Status Save_font(const QString &fileName, FontSlot slot, const TFontBuffer &ft)
{
    const int offset = slot == FontSlot::Font2 ? FontBytes : 0;
    return WriteFileAtomically(
        fileName, QByteArray(reinterpret_cast<const char *>(ft.data()) + offset, FontBytes));
}

glyphor::Result<std::array<quint8, 8>> ReadFontCharacter(const QString &fileName, int code)
{
    const int needed = (code + 1) * CharBytes;
    const glyphor::Result<FileHead> head = ReadFileHead(fileName, needed);
    if (!head)
        return head.error();
    if (head->bytes.size() < needed)
        return glyphor::Message::naming(
            QStringLiteral("Cannot restore character %1 from \"%2\": the file holds "
                           "only %3 bytes.")
                .arg(code)
                .arg(fileName)
                .arg(head->size));
    std::array<quint8, 8> bytes{};
    std::copy_n(head->bytes.constData() + code * CharBytes, CharBytes, bytes.begin());
    return bytes;
}
