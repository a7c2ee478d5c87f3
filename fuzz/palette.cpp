// The palette file: 768 bytes or more give 256 colours from the first 768, fewer give
// "Palette load error" and no colours.
#include "FuzzSupport.h"
#include "PaletteFile.h"

#include "Palette.h"

using namespace glyphor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const fuzzFile file(QStringLiteral("kesu.act"));
    const QByteArray bytes = fuzzBytes(data, size);
    file.write(bytes);
    const PaletteLoadResult r = loadPaletteFile(file.path());
    if (bytes.size() < PaletteFileBytes) {
        FUZZ_CHECK(r.status == PaletteLoadStatus::Short);
        FUZZ_CHECK(r.error == QLatin1String("Palette load error"));
        FUZZ_CHECK(r.palette == Palette{});
        return 0;
    }
    FUZZ_CHECK(r.status == PaletteLoadStatus::Ok && r.error.isEmpty());
    for (int i = 0; i < 256; ++i)
        FUZZ_CHECK(r.palette[size_t(i)] == qRgb(data[3 * i], data[3 * i + 1], data[3 * i + 2]));
    FUZZ_CHECK(paletteFromBytes(bytes) == r.palette);
    return 0;
}
