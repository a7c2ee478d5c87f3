// Screen pictures through Load View: a refused picture changes nothing; an accepted one,
// and the same picture converted with the tool's options, gives a screen of fonts 1 and 2
// found inside the picture, which the view draws back pixel for pixel when the picture is
// drawn in the editor's colours.
#include "FuzzSupport.h"
#include "StartedDocument.h"
#include "ViewRender.h"

#include "Document.h"
#include "FontPanel.h"
#include "PictureFile.h"
#include "ScreenPicture.h"
#include "View.h"

#include <QImage>
#include <QSet>

#include <set>

using namespace glyphor;

namespace {

// The editor's state as a picture finds it: everything the load replaces differs from
// what a picture can give.
glyphor::Document Initial()
{
    glyphor::Document d = glyphor::startedDocument();
    FillPattern(d.fonts, 1);
    FillPattern(d.viewCells, 2);
    d.lineFonts.fill(0);
    d.registers = {0x01, 0x03, 0x05, 0x07, 0x09, 0x0B};
    d.fontFile1 = QStringLiteral("/home/artist/one.fnt");
    d.fontFile2 = QStringLiteral("/home/artist/two.fnt");
    d.workingFolder = QStringLiteral("/home/artist/");
    d.widthText = QStringLiteral("1");
    return d;
}

const glyphor::Document &Before()
{
    static const glyphor::Document d = Initial();
    return d;
}

// The view's picture of the screen, as the editor draws it.
QImage drawnView(const glyphor::ScreenPicture &s, const Palette &palette)
{
    static QImage panel = newPanelImage();
    static QImage view = newViewImage();
    drawFontPanel(panel, s.document.fonts, registerColours(palette, s.document.registers),
                  s.document.fourColour);
    drawView(view, panel, s.document.viewCells, s.document.lineFonts);
    return view;
}

// `inkMoved`: the conversion warned that the machine shows the text ink in the
// background's hue, so only the background keeps its colour exactly.
void checkScreen(const glyphor::ScreenPicture &s, const QImage &picture, const Palette &palette,
                 bool inkMoved)
{
    const int columns = s.document.fortyColumns ? ViewColumns : 32;
    const int scale = s.scale;
    const int width = columns * 8 * scale, height = ViewRows * 8 * scale;
    FUZZ_CHECK(scale >= 1 && scale <= 4);
    FUZZ_CHECK(s.offset.x() >= 0 && s.offset.y() >= 0 && s.offset.x() + width <= picture.width() &&
               s.offset.y() + height <= picture.height());
    FUZZ_CHECK(!inkMoved || !s.document.fourColour);

    // Each font holds the characters its rows show, counted once with their inverse.
    std::set<int> shown[2];
    for (int r = 0; r < ViewRows; ++r) {
        const quint8 font = s.document.lineFonts[size_t(r)];
        FUZZ_CHECK(font == 1 || font == 2);
        for (int c = 0; c < columns; ++c)
            shown[font - 1].insert(s.document.viewCells[size_t(viewCell(c, r))] & 0x7F);
    }
    for (int f = 0; f < 2; ++f)
        FUZZ_CHECK(int(shown[f].size()) == s.characters[size_t(f)]);

    // A picture drawn in the editor's colours comes back pixel for pixel; others (noisy,
    // near them, or in another palette) come back in the palette's colours.
    const QImage want = picture.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> pictureColours;
    for (int y = 0; y < want.height() && pictureColours.size() <= 8; ++y)
        for (int x = 0; x < want.width(); ++x)
            pictureColours.insert(want.pixel(x, y));
    const QSet<QRgb> paletteColours(palette.begin(), palette.end());
    if (pictureColours.size() > 8 || !paletteColours.contains(pictureColours))
        return;
    const RegisterColours colours = registerColours(palette, s.document.registers);
    const QImage view = drawnView(s, palette);
    for (int y = 0; y < height; ++y) {
        const auto *line =
            reinterpret_cast<const QRgb *>(want.constScanLine(s.offset.y() + y)) + s.offset.x();
        const auto *drawn = reinterpret_cast<const QRgb *>(view.constScanLine(y * 2 / scale));
        for (int x = 0; x < width; ++x) {
            const QRgb got = drawn[x * 2 / scale];
            if (inkMoved && line[x] != colours[1])
                FUZZ_CHECK(got == colours[0]);
            else
                FUZZ_CHECK(got == line[x]);
        }
    }
}

// The tool's import-screen takes a mode and, from a view, the registers: whatever it
// accepts with them is the picture too.
void checkWithOptions(const QImage &picture, const glyphor::ScreenPicture &automatic, bool inkMoved,
                      const QString &name)
{
    const Palette &palette = Before().palette;
    glyphor::ScreenPictureOptions otherMode;
    otherMode.fourColour = !automatic.document.fourColour;
    const auto other = glyphor::convertScreenPicture(picture, palette, otherMode, name);
    if (other) {
        FUZZ_CHECK(other->document.fourColour == !automatic.document.fourColour);
        checkScreen(other.value(), picture, palette, !other.warnings().isEmpty());
    }
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height() && colours.size() <= 8; ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y) | 0xFF000000);
    if (inkMoved || colours.size() > 8 ||
        !QSet<QRgb>(palette.begin(), palette.end()).contains(colours))
        return;
    // The registers a conversion chose show the picture, so they must convert it again.
    glyphor::ScreenPictureOptions chosen;
    chosen.fourColour = automatic.document.fourColour;
    chosen.registers = automatic.document.registers;
    const auto again = glyphor::convertScreenPicture(picture, palette, chosen, name);
    FUZZ_CHECK(again.ok() && again.warnings().isEmpty());
    FUZZ_CHECK(again->document.fourColour == automatic.document.fourColour &&
               again->document.registers == automatic.document.registers);
    checkScreen(again.value(), picture, palette, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const fuzzFile file(QStringLiteral("screen.png"));
    const QString &path = file.path();
    const QByteArray bytes = fuzzBytes(data, size);
    file.write(bytes);
    const glyphor::Result<QImage> picture = glyphor::readPictureBytes(bytes, path);

    glyphor::Document doc = Before();
    const glyphor::Result<glyphor::ScreenPicture> r = glyphor::loadScreenPicture(doc, path);
    if (!picture)
        FUZZ_CHECK(!r && r.error().named() == picture.error().named());
    if (!r) {
        FUZZ_CHECK(doc == Before());
        FUZZ_CHECK(r.error().named().contains(path));
        return 0;
    }
    FUZZ_CHECK(picture.ok());
    const glyphor::ScreenPicture &s = r.value();
    const bool inkMoved = !r.warnings().isEmpty();
    FUZZ_CHECK(r.warnings().size() <= 1);

    // Only what the picture gives changes, the names and the folder following the picture.
    glyphor::Document want = Before();
    want.fonts = s.document.fonts;
    want.viewCells = s.document.viewCells;
    want.lineFonts = s.document.lineFonts;
    want.registers = s.document.registers;
    want.fourColour = s.document.fourColour;
    want.fortyColumns = s.document.fortyColumns;
    const QString stem = path.chopped(QStringLiteral(".png").size());
    want.fontFile1 = stem + QStringLiteral("1.fnt");
    want.fontFile2 = stem + QStringLiteral("2.fnt");
    want.workingFolder = path.left(path.lastIndexOf(u'/') + 1);
    FUZZ_CHECK(doc == want);

    checkScreen(s, picture.value(), doc.palette, inkMoved);
    checkWithOptions(picture.value(), s, inkMoved, path);
    return 0;
}
