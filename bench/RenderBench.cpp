#include "CarriedFiles.h"
#include "Document.h"
#include "Duplicates.h"
#include "FontPanel.h"
#include "Palette.h"
#include "PaletteFile.h"
#include "View.h"
#include "ViewFile.h"
#include "ViewRender.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace glyphor;

namespace {

struct RenderFixture
{
    FontBuffer fonts{};
    RegisterColours colours{};
    QImage panel = newPanelImage();
    RenderFixture()
    {
        for (size_t i = 0; i < fonts.size(); ++i)
            fonts[i] = quint8(i * 37 + i / 7);
        ColourRegisters registers{};
        setDefaultRegisters(registers);
        colours =
            registerColours(paletteFromBytes(readCarriedFile(CarriedFile::Palette)), registers);
    }
};

// A screen full of text: the pangram over and over, a word in inverse on every fifth
// row and every fourth row in font 2.
void fillTextView(ViewBuffer &viewCells, LineFonts &lineFonts)
{
    static const char text[] = "The quick brown fox jumps over the lazy dog. 0123456789 ";
    int n = 0;
    for (int r = 0; r < ViewRows; ++r) {
        for (int c = 0; c < ViewColumns; ++c) {
            const int ch = text[n++ % (sizeof text - 1)];
            const int code = ch < 0x60 ? ch - 0x20 : ch; // screen codes
            viewCells[size_t(viewCell(c, r))] = quint8(r % 5 == 1 && c < 10 ? code | 0x80 : code);
        }
        lineFonts[size_t(r)] = r % 4 == 3 ? 2 : 1;
    }
}

// Every cell of a row a different character, both fonts, normal and inverse: the panel is
// read all over while the 1 MB view is written.
void fillScatteredView(ViewBuffer &viewCells, LineFonts &lineFonts)
{
    for (int c = 0; c < ViewColumns; ++c)
        for (int r = 0; r < ViewRows; ++r)
            viewCells[size_t(viewCell(c, r))] = quint8(c * 7 + r * 13);
    for (int r = 0; r < ViewRows; ++r)
        lineFonts[size_t(r)] = quint8(1 + r % 2);
}

void BM_PanelFill(benchmark::State &state)
{
    RenderFixture f;
    QRgb c = 0;
    for (auto _ : state) {
        f.panel.fill(c++);
        benchmark::DoNotOptimize(f.panel.constBits());
    }
}
BENCHMARK(BM_PanelFill);

// The machine's limit: the panel's bytes written by the C library's memset.
void BM_PanelMemset(benchmark::State &state)
{
    RenderFixture f;
    int c = 0;
    for (auto _ : state) {
        std::memset(f.panel.bits(), c++, size_t(f.panel.sizeInBytes()));
        benchmark::DoNotOptimize(f.panel.constBits());
    }
}
BENCHMARK(BM_PanelMemset);

// The editor's images start 16 bytes past a page boundary (see main); a fill on 64-byte
// aligned memory runs faster, which this shows beside the floor.
void BM_PanelFillAligned(benchmark::State &state)
{
    const std::unique_ptr<uchar, decltype(&std::free)> memory(
        static_cast<uchar *>(std::aligned_alloc(64, PanelWidth * PanelHeight * 4)), &std::free);
    QImage panel(memory.get(), PanelWidth, PanelHeight, PanelWidth * 4, QImage::Format_RGB32);
    QRgb c = 0;
    for (auto _ : state) {
        panel.fill(c++);
        benchmark::DoNotOptimize(panel.constBits());
    }
}
BENCHMARK(BM_PanelFillAligned);

// The floor of painting the view: a plain fill of the view image's bytes.
void BM_ViewFill(benchmark::State &state)
{
    QImage view = newViewImage();
    QRgb c = 0;
    for (auto _ : state) {
        view.fill(c++);
        benchmark::DoNotOptimize(view.constBits());
    }
}
BENCHMARK(BM_ViewFill);

void BM_RedrawSet(benchmark::State &state, bool fourColour)
{
    RenderFixture f;
    for (auto _ : state) {
        drawFontPanel(f.panel, f.fonts, f.colours, fourColour);
        benchmark::DoNotOptimize(f.panel.constBits());
    }
}
BENCHMARK_CAPTURE(BM_RedrawSet, text, false);
BENCHMARK_CAPTURE(BM_RedrawSet, fourColour, true);

void BM_RedrawView(benchmark::State &state, void (*fill)(ViewBuffer &, LineFonts &))
{
    RenderFixture f;
    drawFontPanel(f.panel, f.fonts, f.colours, false);
    ViewBuffer viewCells{};
    LineFonts lineFonts{};
    fill(viewCells, lineFonts);
    // The editor keeps the view at the machine's resolution.
    QImage view = newMachineViewImage();
    for (auto _ : state) {
        drawView(view, f.panel, viewCells, lineFonts);
        benchmark::DoNotOptimize(view.constBits());
    }
}
BENCHMARK_CAPTURE(BM_RedrawView, text, fillTextView);
BENCHMARK_CAPTURE(BM_RedrawView, scattered, fillScatteredView);

// The longest step there is: 127 equal characters and a selected one that differs only
// in its top row, which the comparison reaches last, so every cell is read to the end.
void BM_FindDuplicate(benchmark::State &state)
{
    FontBuffer fonts{};
    for (int c = 0; c < 128; ++c)
        for (int k = 0; k < 8; ++k)
            fonts[size_t(c * 8 + k)] = quint8(0x11 * k + 1);
    fonts[0] ^= 0x80;
    for (auto _ : state) {
        qint16 r = nextDuplicate(fonts, 0, 0);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FindDuplicate);

void BM_AtrViewRoundTrip(benchmark::State &state)
{
    RenderFixture f;
    glyphor::Document saved;
    saved.fonts = f.fonts;
    fillTextView(saved.viewCells, saved.lineFonts);
    setDefaultRegisters(saved.registers);
    saved.fontFile1 = QStringLiteral("/home/user/fonts/first.fnt");
    saved.fontFile2 = QStringLiteral("/home/user/fonts/second.fnt");
    const QString name = QStringLiteral("/home/user/fonts/bench.atrview");
    for (auto _ : state) {
        const ViewFileResult back = parseViewFile(viewFileBytes(saved), name);
        benchmark::DoNotOptimize(back.status);
        benchmark::DoNotOptimize(back.fonts.data());
    }
}
BENCHMARK(BM_AtrViewRoundTrip);

} // namespace
