#pragma once

#include "Document.h"

#include <QString>

#include <array>

namespace glyphor {

// What compaction did, per font (index 0 for font 1, 1 for font 2), over all 40 columns.
struct CompactionReport
{
    // Characters some cell used that had the same eight bytes as a lower code of their
    // font; their cells now show that code, so each of them is unused afterwards.
    std::array<int, 2> merged{};
    std::array<int, 2> unused{}; // characters no cell uses afterwards
    bool operator==(const CompactionReport &) const = default;
};

struct Compaction
{
    Document document;
    CompactionReport report;
};

// Merges, in each font, characters with the same eight bytes into the one with the
// lowest code: every view cell (all 40 columns, shown or not) that used a merged
// character shows the kept one, inverse bit and row font unchanged, so the view draws
// the same pixels in both modes and both widths. The merged characters keep their bytes
// unless `clearUnused`, which sets every character no cell uses to zero bytes, but
// character 0. Fonts never merge into each other. Everything else of `doc` is kept.
// The window takes the result as one undo step.
Compaction compactCharacters(const Document &doc, bool clearUnused);

// "Merged 14 characters in font 1 and 3 in font 2; 37 and 90 characters are now unused."
QString compactionReportText(const CompactionReport &report);

} // namespace glyphor
