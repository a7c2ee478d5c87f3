#include "CarriedFiles.h"
#include "FontPanel.h"
#include "Palette.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

struct RenderFixture
{
    TFontBuffer ft{};
    TRegisterColors colors{};
    QImage panel = NewPanelImage();
    RenderFixture()
    {
        for (size_t i = 0; i < ft.size(); ++i)
            ft[i] = quint8(i * 37 + i / 7);
        TColorRegisters cpal{};
        default_pal(cpal);
        colors = RegisterColors(PaletteFromBytes(ReadCarriedFile(CarriedFile::Palette)), cpal);
    }
};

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

void BM_RedrawSet(benchmark::State &state, bool gfx)
{
    RenderFixture f;
    for (auto _ : state) {
        RedrawSet(f.panel, f.ft, f.colors, gfx);
        benchmark::DoNotOptimize(f.panel.constBits());
    }
}
BENCHMARK_CAPTURE(BM_RedrawSet, text, false);
BENCHMARK_CAPTURE(BM_RedrawSet, fourColour, true);

} // namespace
