#include "CharacterUsage.h"
#include "Compaction.h"
#include "StartedDocument.h"
#include "UsageMap.h"

#include <benchmark/benchmark.h>

using namespace glyphor;

namespace {

// Every cell used, rows in both fonts, and only eight drawings in each font, so nearly
// every character merges and nearly every cell is rewritten.
Document viewWithManyDuplicates()
{
    Document doc = startedDocument();
    for (int code = 0; code < 2 * CharsPerFont; ++code)
        for (int k = 0; k < CharBytes; ++k)
            doc.fonts[size_t(code * CharBytes + k)] = quint8((code % 8) * 29 + k);
    for (int column = 0; column < ViewColumns; ++column)
        for (int row = 0; row < ViewRows; ++row)
            doc.viewCells[size_t(viewCell(column, row))] = quint8(column * 7 + row * 13);
    for (int row = 0; row < ViewRows; ++row)
        doc.lineFonts[size_t(row)] = quint8(1 + row % 2);
    return doc;
}

void BM_Compact(benchmark::State &state)
{
    const Document doc = viewWithManyDuplicates();
    for (auto _ : state) {
        const Compaction compacted = compactCharacters(doc, true);
        benchmark::DoNotOptimize(compacted.document.viewCells.data());
        benchmark::DoNotOptimize(compacted.report);
    }
}
BENCHMARK(BM_Compact);

// One character placed and taken back in turn, in a view of text rows in both fonts: the
// counts again and the map's cells whose marks changed painted anew.
void BM_UsageMap(benchmark::State &state)
{
    Document doc = startedDocument();
    for (int row = 0; row < ViewRows; ++row) {
        doc.lineFonts[size_t(row)] = quint8(1 + row % 3 / 2);
        for (int column = 0; column < ViewColumns; ++column)
            doc.viewCells[size_t(viewCell(column, row))] = quint8(33 + (column + row * 7) % 58);
    }
    CharacterUsage usage = countCharacterUsage(doc.viewCells, doc.lineFonts, ViewColumns);
    QImage layer = newUsageMapImage();
    drawUsageMap(layer, usage);
    quint8 placed = 0x80;
    for (auto _ : state) {
        std::swap(doc.viewCells[size_t(viewCell(12, 9))], placed);
        const CharacterUsage before = usage;
        usage = countCharacterUsage(doc.viewCells, doc.lineFonts, ViewColumns);
        redrawUsageMap(layer, before, usage);
        benchmark::DoNotOptimize(layer.constBits());
    }
}
BENCHMARK(BM_UsageMap);

} // namespace
