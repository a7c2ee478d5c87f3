#include "CarriedFiles.h"
#include "FontPanel.h"
#include "Palette.h"
#include "PaletteFile.h"
#include "ScreenPicture.h"
#include "View.h"
#include "ViewRender.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace glyphor;

namespace {

// The view's picture of a 40-column text screen that needs both fonts: even rows show
// 110 characters of font 1, odd rows 110 of font 2, a fifth of the cells inverse.
QImage twoFontScreen(const TMyPalette &palette)
{
    std::mt19937 gen(1);
    FontBuffer ft{};
    for (quint8 &b : ft)
        b = quint8(gen() & gen());
    ViewBuffer vw{};
    LineFonts chsline{};
    for (int r = 0; r < ViewRows; ++r) {
        chsline[size_t(r)] = quint8(1 + r % 2);
        for (int c = 0; c < ViewColumns; ++c)
            vw[size_t(viewCell(c, r))] = quint8(gen() % 110 | (gen() % 5 == 0 ? 0x80 : 0));
    }
    ColorRegisters cpal{};
    default_pal(cpal);
    QImage panel = newPanelImage();
    RedrawSet(panel, ft, registerColors(palette, cpal), false);
    QImage view = newViewImage();
    redrawview(view, panel, vw, chsline);
    return view;
}

// What a picture dropped onto the view costs once it is decoded: the cells read and
// checked, the characters found, the rows split and the fonts built.
void BM_ImportScreen(benchmark::State &state)
{
    const TMyPalette palette = paletteFromBytes(readCarriedFile(CarriedFile::Palette));
    const QImage picture = twoFontScreen(palette);
    const QString name = QStringLiteral("screen.png");
    for (auto _ : state) {
        const auto r = glyphor::convertScreenPicture(picture, palette, {}, name);
        if (!r || r->characters[1] == 0)
            state.SkipWithError("the picture did not need both fonts");
        benchmark::DoNotOptimize(r->document.vw.data());
    }
}
BENCHMARK(BM_ImportScreen);

} // namespace
