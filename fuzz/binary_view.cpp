// The binary views: .vf2, .vfn, any other extension (mode and colours only) and .dat rows.
// Each input is read as every one of them. A refused file hands out nothing; an accepted
// one sets exactly the documented cells, lines and colours to the documented bytes.
#include "DocumentFiles.h"
#include "FuzzSupport.h"
#include "PaletteFile.h"

#include "BinaryView.h"
#include "CarriedFiles.h"
#include "Document.h"
#include "Palette.h"

using namespace glyphor;

namespace {

const Palette &Colours()
{
    static const Palette palette = paletteFromBytes(readCarriedFile(CarriedFile::Palette));
    return palette;
}

// The nearest even entry, by a plain search of its own.
quint8 nearestRegister(quint8 red, quint8 green, quint8 blue)
{
    long best = -1;
    int result = 0;
    for (int i = 0; i < 256; i += 2) {
        const long dr = qRed(Colours()[size_t(i)]) - red;
        const long dg = qGreen(Colours()[size_t(i)]) - green;
        const long db = qBlue(Colours()[size_t(i)]) - blue;
        const long d = dr * dr + dg * dg + db * db;
        if (best < 0 || d < best) {
            best = d;
            result = i;
        }
    }
    return quint8(result);
}

struct Expected
{
    ViewPatch patch;
    ColourRegisters registers{};
    bool fourColour = false;
};

// Which cells and lines a format sets, written out from the file layouts.
Expected Layout(const uchar *b, BinaryViewFormat format, int version)
{
    Expected e;
    qsizetype pos = format == BinaryViewFormat::Vf2 ? 1 : 0;
    e.fourColour = b[pos++] != 0;
    if (format == BinaryViewFormat::Vf2) {
        for (int row = 0; row < 8; ++row)
            e.patch.setLine(row, b[pos++]);
    }
    for (quint8 &reg : e.registers) {
        reg = nearestRegister(b[pos], b[pos + 1], b[pos + 2]);
        pos += 3;
    }
    if (format == BinaryViewFormat::Vfn) {
        for (int c = 0; c < 31; ++c) {
            for (int row = 0; row < 6; ++row)
                e.patch.setCell(c, row, b[pos + c * 6 + row]);
            e.patch.setCell(c, 6, 0);
            e.patch.setCell(c, 7, 0);
        }
    } else if (format == BinaryViewFormat::Vf2 && version == 2) {
        for (int row = 0; row < 8; ++row)
            for (int c = 0; c < 31; ++c)
                e.patch.setCell(c, row, b[pos + row * 31 + c]);
    } else if (format == BinaryViewFormat::Vf2 && version == 3) {
        for (int row = 0; row < 26; ++row)
            for (int c = 0; c < 32; ++c)
                e.patch.setCell(c, row, b[pos + row * 32 + c]);
    }
    return e;
}

qsizetype Needed(BinaryViewFormat format, int version)
{
    switch (format) {
    case BinaryViewFormat::Vf2:
        return 28 + (version == 2 ? 248 : version == 3 ? 832 : 0);
    case BinaryViewFormat::Vfn:
        return 19 + 186;
    case BinaryViewFormat::ModeAndColours:
        return 19;
    }
    return 0;
}

bool SamePatch(const ViewPatch &a, const ViewPatch &b)
{
    if (a.cellSet != b.cellSet || a.lineSet != b.lineSet)
        return false;
    for (size_t i = 0; i < a.cells.size(); ++i)
        if (a.cellSet.test(i) && a.cells[i] != b.cells[i])
            return false;
    for (size_t r = 0; r < a.lines.size(); ++r)
        if (a.lineSet.test(r) && a.lines[r] != b.lines[r])
            return false;
    return true;
}

// The editor as a loaded view finds it.
const glyphor::Document &baseDocument()
{
    static const glyphor::Document base = [] {
        glyphor::Document d;
        FillPattern(d.viewCells, 5);
        FillPattern(d.lineFonts, 6);
        FillPattern(d.fonts, 7);
        d.registers = {1, 2, 3, 4, 5, 6};
        d.fourColour = true;
        d.fontFile1 = QStringLiteral("/fuzz/one.fnt");
        d.fontFile2 = QStringLiteral("/fuzz/two.fnt");
        return d;
    }();
    return base;
}

// The base with the patch's cells and lines, set one by one.
glyphor::Document patched(const ViewPatch &patch)
{
    glyphor::Document d = baseDocument();
    for (size_t i = 0; i < d.viewCells.size(); ++i)
        if (patch.cellSet.test(i))
            d.viewCells[i] = patch.cells[i];
    for (size_t r = 0; r < d.lineFonts.size(); ++r)
        if (patch.lineSet.test(r))
            d.lineFonts[r] = patch.lines[r];
    return d;
}

void checkBinary(const QByteArray &bytes, BinaryViewFormat format)
{
    const QString name = QStringLiteral("/fuzz/old.view");
    const BinaryViewResult r = parseBinaryView(bytes, format, Colours(), name);
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const int version = format == BinaryViewFormat::Vf2 && !bytes.isEmpty() ? b[0] : 0;
    if (r.status != BinaryViewStatus::Loaded) {
        FUZZ_CHECK(r.patch.cellSet.none() && r.patch.lineSet.none());
        FUZZ_CHECK(r.registers == ColourRegisters{} && !r.fourColour);
        if (format == BinaryViewFormat::Vf2 && version > 3) {
            FUZZ_CHECK(r.status == BinaryViewStatus::NewerVersion);
        } else {
            FUZZ_CHECK(r.status == BinaryViewStatus::Failed);
            FUZZ_CHECK(bytes.size() < Needed(format, version) && r.error.contains(name));
        }
        return;
    }
    FUZZ_CHECK(version <= 3 && bytes.size() >= Needed(format, version));
    const Expected e = Layout(b, format, version);
    FUZZ_CHECK(r.fourColour == e.fourColour && r.registers == e.registers);
    FUZZ_CHECK(SamePatch(r.patch, e.patch));
    // Applied, it changes what it sets and nothing else; register 0 takes the background's
    // hue as the view is loaded.
    glyphor::Document applied = baseDocument();
    glyphor::applyBinaryView(applied, r);
    glyphor::Document expected = patched(e.patch);
    expected.registers = e.registers;
    glyphor::applyLuminanceRule(expected.registers);
    expected.fourColour = e.fourColour;
    FUZZ_CHECK(applied == expected);
}

void checkDat(const QByteArray &bytes, int width)
{
    const ViewPatch patch = datCells(bytes, width);
    FUZZ_CHECK(patch.lineSet.none());
    for (int row = 0; row < ViewRows; ++row) {
        for (int c = 0; c < ViewColumns; ++c) {
            const qsizetype i = qsizetype(row) * width + c;
            const bool set = c < width && i < bytes.size();
            const size_t cell = size_t(viewCell(c, row));
            FUZZ_CHECK(patch.cellSet.test(cell) == set);
            if (set)
                FUZZ_CHECK(patch.cells[cell] == quint8(bytes[i]));
        }
    }
    // Applied, only the cells change.
    glyphor::Document d = baseDocument();
    d.fortyColumns = width == 40;
    glyphor::applyDat(d, patch);
    glyphor::Document expected = patched(patch);
    expected.fortyColumns = d.fortyColumns;
    FUZZ_CHECK(d == expected);
    // Written back, the visible cells read in again as they were.
    const QByteArray written = datBytes(d.viewCells, d.viewWidth());
    FUZZ_CHECK(written.size() == ViewRows * width);
    glyphor::Document again;
    glyphor::applyDat(again, datCells(written, width));
    for (int row = 0; row < ViewRows; ++row)
        for (int c = 0; c < width; ++c)
            FUZZ_CHECK(again.viewCells[size_t(viewCell(c, row))] == d.viewCells[size_t(viewCell(c, row))]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    for (BinaryViewFormat format :
         {BinaryViewFormat::Vf2, BinaryViewFormat::Vfn, BinaryViewFormat::ModeAndColours})
        checkBinary(bytes, format);
    checkDat(bytes, 32);
    checkDat(bytes, 40);
    return 0;
}
