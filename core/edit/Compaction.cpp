#include "Compaction.h"

#include "CharacterUsage.h"

#include <algorithm>
#include <cstring>

namespace glyphor {

namespace {

using CodeMap = std::array<quint8, CharsPerFont>;

// For each code of a font, the lowest code with the same eight bytes.
CodeMap lowestEqualCodes(const FontBuffer &fonts, FontSlot font)
{
    std::array<quint64, CharsPerFont> drawings;
    std::memcpy(drawings.data(), fonts.data() + fontFirstByte(font), FontBytes);
    CodeMap kept;
    for (int code = 0; code < CharsPerFont; ++code) {
        int lowest = 0;
        while (drawings[size_t(lowest)] != drawings[size_t(code)])
            ++lowest;
        kept[size_t(code)] = quint8(lowest);
    }
    return kept;
}

} // namespace

Compaction compactCharacters(const Document &doc, bool clearUnused)
{
    Compaction result{doc, {}};
    Document &out = result.document;
    const CharacterUsage before = countCharacterUsage(doc.viewCells, doc.lineFonts, ViewColumns);
    std::array<CodeMap, 2> kept;
    for (const FontSlot font : EachFont) {
        kept[size_t(font)] = lowestEqualCodes(doc.fonts, font);
        for (int code = 0; code < CharsPerFont; ++code)
            if (kept[size_t(font)][size_t(code)] != code && before.dataCharacterUsed(font, code))
                ++result.report.merged[size_t(font)];
    }

    for (int row = 0; row < ViewRows; ++row) {
        const CodeMap &map = kept[size_t(rowFont(doc.lineFonts, row))];
        for (int column = 0; column < ViewColumns; ++column) {
            quint8 &cell = out.viewCells[size_t(viewCell(column, row))];
            cell = quint8(map[size_t(cell % CharsPerFont)] | (cell & CharsPerFont));
        }
    }

    const CharacterUsage after = countCharacterUsage(out.viewCells, out.lineFonts, ViewColumns);
    for (const FontSlot font : EachFont) {
        result.report.unused[size_t(font)] = after.unusedCount(font);
        if (!clearUnused)
            continue;
        // Character 0 stays: it is what an empty screen shows.
        for (int code = 1; code < CharsPerFont; ++code)
            if (!after.dataCharacterUsed(font, code))
                std::fill_n(out.fonts.begin() + fontFirstByte(font) + code * CharBytes, CharBytes,
                            quint8(0));
    }
    return result;
}

QString compactionReportText(const CompactionReport &report)
{
    return QStringLiteral("Merged %1 %2 in font 1 and %3 in font 2; %4 and %5 characters are "
                          "now unused.")
        .arg(report.merged[0])
        .arg(report.merged[0] == 1 ? QStringLiteral("character") : QStringLiteral("characters"))
        .arg(report.merged[1])
        .arg(report.unused[0])
        .arg(report.unused[1]);
}

} // namespace glyphor
