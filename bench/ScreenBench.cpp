#include "CarriedFiles.h"
#include "EmulatorPalettes.h"
#include "FontPanel.h"
#include "Palette.h"
#include "PaletteFile.h"
#include "ScreenPicture.h"
#include "View.h"
#include "ViewRender.h"

#include <QHash>

#include <benchmark/benchmark.h>

#include <random>

using namespace glyphor;

namespace {

// The view's picture of a 40-column text screen that needs both fonts: even rows show
// 110 characters of font 1, odd rows 110 of font 2, a fifth of the cells inverse.
QImage twoFontScreen(const Palette &palette)
{
    std::mt19937 gen(1);
    FontBuffer fonts{};
    for (quint8 &b : fonts)
        b = quint8(gen() & gen());
    ViewBuffer viewCells{};
    LineFonts lineFonts{};
    for (int r = 0; r < ViewRows; ++r) {
        lineFonts[size_t(r)] = quint8(1 + r % 2);
        for (int c = 0; c < ViewColumns; ++c)
            viewCells[size_t(viewCell(c, r))] = quint8(gen() % 110 | (gen() % 5 == 0 ? 0x80 : 0));
    }
    ColourRegisters registers{};
    setDefaultRegisters(registers);
    QImage panel = newPanelImage();
    drawFontPanel(panel, fonts, registerColours(palette, registers), false);
    QImage view = newViewImage();
    drawView(view, panel, viewCells, lineFonts);
    return view;
}

// What a picture dropped onto the view costs once it is decoded: the cells read and
// checked, the characters found, the rows split and the fonts built.
void BM_ImportScreen(benchmark::State &state)
{
    const Palette palette = paletteFromBytes(readCarriedFile(CarriedFile::Palette));
    const QImage picture = twoFontScreen(palette);
    const QString name = QStringLiteral("screen.png");
    for (auto _ : state) {
        const auto r = glyphor::convertScreenPicture(picture, palette, {}, name);
        if (!r || r->characters[1] == 0)
            state.SkipWithError("the picture did not need both fonts");
        benchmark::DoNotOptimize(r->document.viewCells.data());
    }
}
BENCHMARK(BM_ImportScreen);

// The same screen as the emulator's screenshot at twice its size: the border around it
// and the emulator's PAL colours, so that the screen is found and the palettes matched.
QImage screenshotOf(const QImage &view, const Palette &palette)
{
    QHash<QRgb, QRgb> emulatorColour;
    for (int v = 255; v >= 0; --v)
        emulatorColour.insert(palette[size_t(v)], emulatorPalPalette()[size_t(v)]);
    ColourRegisters registers{};
    setDefaultRegisters(registers);
    QImage shot(2 * 336, 2 * 240, QImage::Format_RGB32);
    shot.fill(emulatorColour.value(palette[registers[1]]));
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            shot.setPixel(16 + x, 32 + y, emulatorColour.value(view.pixel(x, y)));
    return shot;
}

void BM_ImportScreenshot(benchmark::State &state)
{
    const Palette palette = paletteFromBytes(readCarriedFile(CarriedFile::Palette));
    const QImage picture = screenshotOf(twoFontScreen(palette), palette);
    const QString name = QStringLiteral("shot.png");
    for (auto _ : state) {
        const auto r = glyphor::convertScreenPicture(picture, palette, {}, name);
        if (!r || r->characters[1] == 0 || r->scale != 2)
            state.SkipWithError("the screenshot was not taken as the screen");
        benchmark::DoNotOptimize(r->document.viewCells.data());
    }
}
BENCHMARK(BM_ImportScreenshot);

} // namespace
