// .fnt and .fn2 font files: the file's bytes land in the slot's part of the font buffer as
// far as they go, the font names and the working folder follow the file, nothing else
// changes, and a short file says how much it held. The same file serves the restore
// commands, which take one character or refuse and change nothing.
#include "DocumentFiles.h"
#include "FuzzSupport.h"

#include "Document.h"
#include "FontFile.h"

#include <algorithm>

using namespace glyphor;

namespace {

glyphor::Document Before(int seed)
{
    glyphor::Document d;
    FillPattern(d.fonts, seed);
    FillPattern(d.viewCells, seed + 1);
    d.fontFile1 = QStringLiteral("/home/artist/one.fnt");
    d.fontFile2 = QStringLiteral("/home/artist/two.fnt");
    d.confinedFolder1 = d.confinedFolder2 = QStringLiteral("/home/artist");
    d.workingFolder = QStringLiteral("/home/artist/");
    return d;
}

void checkSlot(const QString &path, const QByteArray &bytes, FontSlot slot)
{
    const glyphor::Document before = Before(int(slot));
    glyphor::Document d = before;
    const glyphor::Result<glyphor::FontLoad> r = glyphor::loadFont(d, path, slot);
    FUZZ_CHECK(r.ok());
    const int expected = slot == FontSlot::Dual ? 2048 : 1024;
    const int offset = slot == FontSlot::Font2 ? 1024 : 0;
    const int count = int(std::min<qsizetype>(bytes.size(), expected));
    FUZZ_CHECK(r->expected == expected && r->count == count && r->size == bytes.size());
    if (count < expected) {
        FUZZ_CHECK(r.warnings().size() == 1);
        const glyphor::Message &w = r.warnings().constFirst();
        FUZZ_CHECK(w.file == path && !w.namesFile);
        FUZZ_CHECK(w.text ==
                   QStringLiteral("File size different (%1) than expected (%2), %3 bytes read.")
                       .arg(bytes.size())
                       .arg(expected)
                       .arg(count));
    } else {
        FUZZ_CHECK(r.warnings().isEmpty());
    }
    for (int i = 0; i < int(d.fonts.size()); ++i) {
        const bool taken = i >= offset && i < offset + count;
        FUZZ_CHECK(d.fonts[size_t(i)] == (taken ? quint8(bytes[i - offset]) : before.fonts[size_t(i)]));
    }

    // The names are the user's now: Save 1 and Save 2 follow them wherever they lead.
    glyphor::Document named = before;
    named.fonts = d.fonts;
    named.workingFolder = path.left(path.lastIndexOf(u'/') + 1);
    if (slot == FontSlot::Dual) {
        named.fontFile1 = glyphor::dualFontHalfName(path, FontSlot::Font1);
        named.fontFile2 = glyphor::dualFontHalfName(path, FontSlot::Font2);
    } else {
        (slot == FontSlot::Font1 ? named.fontFile1 : named.fontFile2) = path;
    }
    if (slot != FontSlot::Font2)
        named.confinedFolder1.clear();
    if (slot != FontSlot::Font1)
        named.confinedFolder2.clear();
    FUZZ_CHECK(d == named);
}

void checkCharacter(const QString &path, const QByteArray &bytes, quint16 index)
{
    const glyphor::Document before = Before(index);
    glyphor::Document d = before;
    const int code = index % 128;
    const glyphor::Status r = glyphor::restoreCharacter(d, path, index);
    FUZZ_CHECK(r.ok() == (bytes.size() >= (code + 1) * 8));
    const int at = (index < 256 ? 0 : 1024) + code * 8;
    for (int i = 0; i < int(d.fonts.size()); ++i) {
        const bool taken = r.ok() && i >= at && i < at + 8;
        FUZZ_CHECK(d.fonts[size_t(i)] ==
                   (taken ? quint8(bytes[code * 8 + i - at]) : before.fonts[size_t(i)]));
    }
    FUZZ_CHECK(r.ok() || r.error().named().contains(path));
    glyphor::Document rest = d;
    rest.fonts = before.fonts;
    FUZZ_CHECK(rest == before);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const fuzzFile file(QStringLiteral("in.fnt"));
    const QByteArray bytes = fuzzBytes(data, size);
    file.write(bytes);
    for (FontSlot slot : {FontSlot::Font1, FontSlot::Font2, FontSlot::Dual})
        checkSlot(file.path(), bytes, slot);
    const int code = size > 0 ? data[0] % 128 : 0;
    // A character of font 1, and an inverse one of font 2.
    for (int c : {0, code, 127})
        for (int first : {0, 384})
            checkCharacter(file.path(), bytes, quint16(first + c));
    return 0;
}
