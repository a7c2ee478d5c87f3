#include "Compaction.h"
#include "StartedDocument.h"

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

} // namespace
