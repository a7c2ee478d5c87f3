// Writes the seed corpora that come from the editor's own writers, plus small hand-made
// files, into <folder>/<target>/. Run once after a format change; the seeds are committed.
#include "BlockPaste.h"
#include "CarriedFiles.h"
#include "ClipboardBlock.h"
#include "Document.h"
#include "FontPanel.h"
#include "StartedDocument.h"
#include "View.h"
#include "ViewFile.h"
#include "ViewRender.h"
#include "support/JpegScans.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>

using namespace glyphor;

namespace {

QDir root;

void Seed(const char *target, const char *name, const QByteArray &bytes)
{
    root.mkpath(QLatin1String(target));
    QFile f(root.filePath(QLatin1String(target) + u'/' + QLatin1String(name)));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write seed %s/%s\n", target, name);
        std::exit(1);
    }
}

QByteArray Pattern(int size, int seed)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed * 31) & 0xFF);
    return b;
}

glyphor::Document View(bool forty, bool fourColour)
{
    glyphor::Document s;
    s.fonts = carriedDefaultFonts();
    for (size_t i = 0; i < s.viewCells.size(); ++i)
        s.viewCells[i] = quint8(i * 13);
    s.lineFonts.fill(1);
    for (size_t r = 0; r < s.lineFonts.size(); r += 3)
        s.lineFonts[r] = 2;
    s.registers = {0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46};
    s.fourColour = fourColour;
    s.fortyColumns = forty;
    s.fontFile1 = QStringLiteral("/home/artist/fonts/game1.fnt");
    s.fontFile2 = QStringLiteral("game2.fnt");
    return s;
}

void viewSeeds()
{
    Seed("atrview", "carried-default", readCarriedFile(CarriedFile::DefaultView));
    Seed("atrview", "saved-32-text", viewFileBytes(View(false, false)));
    Seed("atrview", "saved-40-four-colour", viewFileBytes(View(true, true)));
    glyphor::Document odd = View(true, false);
    odd.lineFonts[0] = 0;
    odd.lineFonts[1] = 3;
    odd.lineFonts[2] = 255;
    odd.fontFile1 = QStringLiteral("C:\\ATARI\\fonts\\\"quoted\"\t\x01\xe9.fnt");
    odd.fontFile2 = QString();
    odd.fonts = {};
    Seed("atrview", "saved-odd-lines-and-names", viewFileBytes(odd));
    const QByteArray saved = viewFileBytes(View(true, true));
    Seed("atrview", "cut-short", saved.left(3000));
    Seed("atrview", "two-lines", QByteArray(saved).replace(",\"chars\"", ",\n\"chars\""));
    Seed("atrview", "no-forty-bytes", QByteArray(saved).replace("\"fortyBytes\"", "\"forty\""));
    Seed("atrview", "bad-digit", QByteArray(saved).replace("\"colors\":\"0E", "\"colors\":\"G0"));
    Seed("atrview", "old-version", R"({"version":"1900"})");
    Seed("atrview", "numbers",
         R"({"version":2007,"coloredGfx":1,"chars":12,"lines":"",)"
         R"("colors":null,"fontname1":"a","fontname2":"b","data":"",)"
         R"("fortyBytes":"2"})");
    Seed("atrview", "array-for-text", R"({"version":"2007","chars":["00"]})");
}

QByteArray Vf2(int version, int cells)
{
    QByteArray b;
    b += char(version);
    b += char(1);
    b += QByteArray("\x01\x02\x01\x02\x00\x03\x01\x02", 8);
    b += Pattern(18, 1);
    b += Pattern(cells, 2);
    return b;
}

void binarySeeds()
{
    Seed("binary_view", "vf2-v0", Vf2(0, 0));
    Seed("binary_view", "vf2-v2", Vf2(2, 248));
    Seed("binary_view", "vf2-v3", Vf2(3, 832));
    Seed("binary_view", "vf2-v3-short", Vf2(3, 500));
    Seed("binary_view", "vf2-v4-newer", Vf2(4, 832));
    Seed("binary_view", "vfn", QByteArray(1, '\0') + Pattern(18 + 186, 3));
    Seed("binary_view", "colours-only", Pattern(19, 4));
    Seed("binary_view", "dat-32", Pattern(832, 5));
    Seed("binary_view", "dat-40", Pattern(1040, 6));
    Seed("binary_view", "dat-100", Pattern(100, 7));
    Seed("binary_view", "empty", QByteArray());
}

void fontAndPaletteSeeds()
{
    const FontBuffer fonts = carriedDefaultFonts();
    const QByteArray dual(reinterpret_cast<const char *>(fonts.data()), qsizetype(fonts.size()));
    Seed("font_file", "font", dual.left(1024));
    Seed("font_file", "dual", dual);
    Seed("font_file", "half", dual.left(512));
    Seed("font_file", "long", dual + dual.left(700));
    Seed("font_file", "empty", QByteArray());
    const QByteArray palette = readCarriedFile(CarriedFile::Palette);
    Seed("palette", "carried", palette);
    Seed("palette", "one-short", palette.left(767));
    Seed("palette", "longer", palette + Pattern(32, 8));
}

// The clipboard target reads blockRange and the preview mode from a five-byte header.
QByteArray clip(const InclusiveRect &range, bool textMode, const QString &text)
{
    QByteArray b;
    for (int v : {range.firstColumn, range.firstRow, range.lastColumn, range.lastRow})
        b += char(qint8(v));
    b += char(textMode ? 1 : 0);
    return b + text.toUtf8();
}

void clipboardSeeds()
{
    const FontBuffer fonts = carriedDefaultFonts();
    ViewBuffer viewCells;
    for (size_t i = 0; i < viewCells.size(); ++i)
        viewCells[i] = quint8(i * 5);
    LineFonts lines;
    lines.fill(1);
    lines[4] = 2;
    const InclusiveRect one{5, 3, 5, 3}, block{5, 3, 7, 4}, wide{-3, 14, 45, 30};
    Seed("clipboard", "panel-1x1",
         clip(one, true, writeClipboardBlock(clipboardBlockFromPanel(fonts, one))));
    Seed("clipboard", "panel-3x2",
         clip(block, false, writeClipboardBlock(clipboardBlockFromPanel(fonts, block))));
    Seed("clipboard", "panel-clipped",
         clip(wide, true, writeClipboardBlock(clipboardBlockFromPanel(fonts, wide))));
    const InclusiveRect whole{0, 0, 39, 25};
    Seed("clipboard", "view-whole",
         clip(whole, true, writeClipboardBlock(clipboardBlockFromView(fonts, viewCells, lines, whole))));
    Seed("clipboard", "view-2x3",
         clip({1, 2, 2, 4}, false,
              writeClipboardBlock(clipboardBlockFromView(fonts, viewCells, lines, {1, 2, 2, 4}))));
    Seed(
        "clipboard", "typed",
        clip({0, 0, 4, 0}, true, writeClipboardBlock(clipboardBlockFromText(fonts, u"AB 09", false))));
    Seed("clipboard", "typed-inverse",
         clip({0, 0, 31, 0}, true,
              writeClipboardBlock(
                  clipboardBlockFromText(fonts, u"The quick brown fox, jumps!", true))));
    Seed("clipboard", "not-json", clip(one, true, QStringLiteral("hello")));
    Seed("clipboard", "missing-member",
         clip(one, true, QStringLiteral(R"({"width":"1","height":"1","chars":"00"})")));
    Seed(
        "clipboard", "numbers",
        clip(
            one, true,
            QStringLiteral(
                R"({"width":2,"height":1,"chars":"0102","data":"00112233445566778899aabbccddeeff"})")));
    Seed("clipboard", "number-for-string",
         clip(one, true,
              QStringLiteral(R"({"width":"1","height":"1","chars":0,"data":"0000000000000000"})")));
    Seed(
        "clipboard", "huge-claim",
        clip(
            block, true,
            QStringLiteral(
                R"({"width":"100000","height":"100000","chars":"00","data":"0000000000000000"})")));
    Seed("clipboard", "not-hex",
         clip(one, true,
              QStringLiteral(
                  R"({"width":"1","height":"1","chars":"0G","data":"00000000000000ZZ"})")));
    Seed("clipboard", "short-data",
         clip(block, false,
              QStringLiteral(
                  R"({"width":"2","height":"2","chars":"01020304","data":"FFFFFFFFFFFFFFFF0"})")));
    Seed("clipboard", "negative",
         clip({-5, -5, -7, -9}, true,
              QStringLiteral(R"({"width":"-1","height":"3","chars":"","data":""})")));
}

QByteArray encoded(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format)) {
        std::fprintf(stderr, "cannot encode a %s seed\n", format);
        std::exit(1);
    }
    return bytes;
}

// The carried default view with its pangram's second row in font 2 and a row of
// characters, every third inverse, so that both fonts and inverse cells are in it; drawn
// as the view shows it (scale 2) or at the machine's resolution (scale 1).
QImage drawnPicture(bool fourColour, bool forty, int scale)
{
    glyphor::Document d = glyphor::startedDocument();
    d.fourColour = fourColour;
    d.fortyColumns = forty;
    d.lineFonts[3] = 2;
    for (int c = 0; c < ViewColumns; ++c)
        d.viewCells[size_t(viewCell(c, 6))] = quint8(c * 5 | (c % 3 == 0 ? 0x80 : 0));
    QImage panel = newPanelImage();
    drawFontPanel(panel, d.fonts, d.registerColours(), d.fourColour);
    QImage view = newViewImage();
    drawView(view, panel, d.viewCells, d.lineFonts);
    const QImage shown = view.copy(0, 0, d.viewWidth() * CellSize, ViewHeight);
    return scale == 2 ? shown : shown.scaled(shown.size() / 2);
}

// BMP seeds as few-colour indexed pictures, which keeps them small.
QImage indexed(const QImage &picture)
{
    return picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
}

// A GIF of a picture of at most four colours, each pixel one literal code of three bits
// and the table cleared before it grows past them; `describedPixels` cuts the codes short,
// the blocks still closed.
QByteArray gifOf(const QImage &picture, qsizetype describedPixels)
{
    const QImage fewColours = indexed(picture);
    const auto le16 = [](int v) {
        QByteArray b(2, char(v & 0xFF));
        b[1] = char(v >> 8);
        return b;
    };
    QByteArray gif = "GIF89a" + le16(fewColours.width()) + le16(fewColours.height()) + "\x81";
    gif += QByteArray("\x00\x00", 2);
    for (int i = 0; i < 4; ++i) {
        const QRgb c = i < fewColours.colorCount() ? fewColours.color(i) : 0;
        gif += char(qRed(c));
        gif += char(qGreen(c));
        gif += char(qBlue(c));
    }
    gif += "\x2c" + le16(0) + le16(0) + le16(fewColours.width()) + le16(fewColours.height());
    gif += QByteArray("\x00\x02", 2);
    QByteArray codes;
    qint64 bit = 0;
    const auto put = [&](int code) {
        for (int i = 0; i < 3; ++i, ++bit) {
            if (bit % 8 == 0)
                codes += '\0';
            codes[bit / 8] = char(codes[bit / 8] | ((code >> i) & 1) << (bit % 8));
        }
    };
    const qsizetype pixels = qsizetype(fewColours.width()) * fewColours.height();
    for (qsizetype p = 0; p < qMin(pixels, describedPixels); ++p) {
        if (p % 2 == 0)
            put(4);
        put(fewColours.pixelIndex(int(p % fewColours.width()), int(p / fewColours.width())) & 3);
    }
    put(5);
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif += char(block.size()) + block;
    }
    return gif + QByteArray("\x00\x3b", 2);
}

void screenPictureSeeds()
{
    const QByteArray view = encoded(drawnPicture(true, true, 2), "PNG");
    Seed("screen_picture", "four-40-view.png", view);
    Seed("screen_picture", "text-32-screen.png", encoded(drawnPicture(false, false, 1), "PNG"));
    Seed("screen_picture", "text-40-view.bmp", encoded(indexed(drawnPicture(false, true, 2)), "BMP"));
    const QByteArray screen = encoded(indexed(drawnPicture(true, false, 1)), "BMP");
    Seed("screen_picture", "four-32-screen.bmp", screen);
    Seed("screen_picture", "cut-short.png", view.left(view.size() / 2));
    Seed("screen_picture", "cut-short.bmp", screen.left(screen.size() - 100));

    // Two colours of different hues: text mode, with the ink shown in the background's hue.
    // Its pixels come in pairs, so four-colour mode takes it as well.
    const Palette palette = glyphor::startedDocument().palette;
    QImage hues(256, 208, QImage::Format_RGB32);
    hues.fill(palette[0x94]);
    for (int x = 8; x < 64; x += 4) {
        hues.setPixel(x, 12, palette[0x2A]);
        hues.setPixel(x + 1, 12, palette[0x2A]);
    }
    Seed("screen_picture", "ink-of-another-hue.png", encoded(hues, "PNG"));
    hues.setPixel(1, 1, qRgb(1, 2, 3));
    Seed("screen_picture", "not-a-machine-colour.png", encoded(hues, "PNG"));
    Seed("screen_picture", "wrong-size.bmp", encoded(indexed(hues.copy(0, 0, 200, 100)), "BMP"));

    // Refused before they are decoded: a progressive JPEG of endless empty scans, a BMP whose
    // colour table, as its header counts it, runs into its rows, and a GIF whose codes end
    // before the last pixel.
    const QImage textScreen = drawnPicture(false, false, 1);
    const QByteArray progressive = progressiveJpeg(textScreen);
    Seed("screen_picture", "progressive.jpg", progressive);
    Seed("screen_picture", "endless-scans.jpg", withEmptyScans(progressive, 100));
    QImage manyColours = indexed(textScreen);
    manyColours.setColorCount(32); // written with eight bits a pixel
    QByteArray tableOverRows = encoded(manyColours, "BMP");
    tableOverRows[46] = 0; // colours used: none given, 256 meant
    tableOverRows[47] = 0;
    Seed("screen_picture", "colour-table-over-rows.bmp", tableOverRows);
    Seed("screen_picture", "text-32-screen.gif", gifOf(textScreen, 256 * 208));
    Seed("screen_picture", "codes-cut.gif", gifOf(textScreen, 256 * 100));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    root = QDir(QString::fromLocal8Bit(argv[1]));
    viewSeeds();
    binarySeeds();
    fontAndPaletteSeeds();
    clipboardSeeds();
    screenPictureSeeds();
    return 0;
}
