// .fnt and .fn2 font files: the file's bytes land in the slot's part of the font buffer as
// far as they go, nothing else changes, and a short file says how much it held. The same
// file serves the restore commands, which read one character or refuse.
#include "FuzzSupport.h"

#include "FontFile.h"

#include <algorithm>

namespace {

void CheckSlot(const QString &path, const QByteArray &bytes, FontSlot slot)
{
    TFontBuffer before;
    FillPattern(before, int(slot));
    TFontBuffer ft = before;
    const FontLoadResult r = Load_font(path, slot, ft);
    FUZZ_CHECK(r.ok && r.error.isEmpty());
    const int expected = slot == FontSlot::Dual ? 2048 : 1024;
    const int offset = slot == FontSlot::Font2 ? 1024 : 0;
    const int count = int(std::min<qsizetype>(bytes.size(), expected));
    FUZZ_CHECK(r.expected == expected && r.count == count && r.size == bytes.size());
    FUZZ_CHECK(r.isShort() == (count < expected));
    FUZZ_CHECK(r.sizeMessage() ==
               QStringLiteral("File size different (%1) than expected (%2), %3 bytes read.")
                   .arg(bytes.size())
                   .arg(expected)
                   .arg(count));
    for (int i = 0; i < int(ft.size()); ++i) {
        const bool taken = i >= offset && i < offset + count;
        FUZZ_CHECK(ft[size_t(i)] == (taken ? quint8(bytes[i - offset]) : before[size_t(i)]));
    }
}

void CheckCharacter(const QString &path, const QByteArray &bytes, int code)
{
    std::array<quint8, 8> glyph;
    glyph.fill(0x5A);
    QString error;
    const bool ok = ReadFontCharacter(path, code, glyph, &error);
    FUZZ_CHECK(ok == (bytes.size() >= (code + 1) * 8));
    for (int k = 0; k < 8; ++k)
        FUZZ_CHECK(glyph[size_t(k)] == (ok ? quint8(bytes[code * 8 + k]) : 0x5A));
    FUZZ_CHECK(ok || error.contains(path));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzFile file(QStringLiteral("in.fnt"));
    const QByteArray bytes = FuzzBytes(data, size);
    file.write(bytes);
    for (FontSlot slot : {FontSlot::Font1, FontSlot::Font2, FontSlot::Dual})
        CheckSlot(file.path(), bytes, slot);
    const int code = size > 0 ? data[0] % 128 : 0;
    for (int c : {0, code, 127})
        CheckCharacter(file.path(), bytes, c);
    return 0;
}
