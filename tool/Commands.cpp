#include "Commands.h"

#include "BinaryView.h"
#include "CharacterUsage.h"
#include "Compaction.h"
#include "DocumentFiles.h"
#include "Duplicates.h"
#include "ExportGenerators.h"
#include "FontFile.h"
#include "HexText.h"
#include "InputLoad.h"
#include "PaletteFile.h"
#include "PictureFile.h"
#include "PrintableText.h"
#include "SafeFile.h"
#include "ScreenPicture.h"
#include "Session.h"
#include "StartedDocument.h"
#include "ViewFile.h"
#include "ViewOutput.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

using namespace glyphor;

namespace {

int fail(const QString &message)
{
    printError(QStringLiteral("glyphor-tool: ") + message);
    return ExitFailed;
}

// The start-up state with `fileName` loaded, warnings already printed.
std::optional<Session> loadState(const QString &fileName)
{
    const glyphor::Result<Session> r = openSession(fileName);
    if (!r) {
        fail(r.error().named());
        return std::nullopt;
    }
    for (const glyphor::Message &warning : r.warnings())
        printError(QStringLiteral("glyphor-tool: warning: ") + warning.named());
    return r.value();
}

int writeOutput(const QString &fileName, const QByteArray &bytes)
{
    const glyphor::Status written = writeFileAtomically(fileName, bytes);
    return written ? ExitOk : fail(written.error().named());
}

int writePng(const QString &fileName, const QImage &image)
{
    const QByteArray bytes = pngBytes(image);
    if (bytes.isEmpty())
        return fail(QStringLiteral("%1: the picture could not be encoded as PNG").arg(fileName));
    return writeOutput(fileName, bytes);
}

int exportTypeOf(const QString &type)
{
    static const std::pair<const char *, int> types[] = {
        {"bmp", ExportImageBmp},         {"asm", ExportAssembler},       {"action", ExportAction},
        {"basic", ExportAtariBasic},     {"fastbasic", ExportFastBasic}, {"mads", ExportMadsDta},
        {"lst", ExportBasicListingFile},
    };
    for (const auto &[name, number] : types)
        if (type == QLatin1String(name))
            return number;
    return ExportImageBmp;
}

int runExport(const Options &o)
{
    const std::optional<Session> state = loadState(o.input);
    if (!state)
        return ExitFailed;
    const int type = exportTypeOf(o.type);
    QByteArray bytes;
    if (type == ExportImageBmp)
        bytes = fontBitmap(sessionPanel(*state), o.font);
    else if (type == ExportBasicListingFile)
        bytes = basicListing(state->doc.fonts, o.font);
    else
        bytes =
            fontText(state->doc.fonts, o.font, type, o.hex ? DataTypeHexadecimal : 0, o.firstLine);
    return writeOutput(o.output, bytes);
}

int runRender(const Options &o)
{
    const std::optional<Session> state = loadState(o.input);
    if (!state)
        return ExitFailed;
    const QImage panel = sessionPanel(*state);
    return writePng(o.output, o.what == QLatin1String("view") ? sessionView(*state, panel) : panel);
}

int runConvert(const Options &o)
{
    const std::optional<Session> state = loadState(o.input);
    if (!state)
        return ExitFailed;
    glyphor::Document doc = state->doc;
    if (glyphor::viewOutputOf(o.output) != glyphor::ViewOutput::Nothing) {
        const glyphor::Status saved = glyphor::saveView(doc, o.output);
        return saved ? ExitOk : fail(saved.error().named());
    }
    const glyphor::Status saved = writeFontFile(o.output, o.font, doc.fonts);
    return saved ? ExitOk : fail(saved.error().named());
}

QString registersText(const ColourRegisters &registers)
{
    QStringList parts;
    for (quint8 c : registers)
        parts << hexByte(c);
    return parts.join(u' ');
}

// Groups of equal characters, "0 = 64 = 96", one per group.
QStringList duplicateGroups(const FontBuffer &fonts, int fontNr)
{
    QStringList groups;
    std::array<bool, CharsPerFont> grouped{};
    for (int c = 0; c < CharsPerFont; ++c) {
        if (grouped[size_t(c)])
            continue;
        QStringList members{QString::number(c)};
        for (int d = c + 1; d < CharsPerFont; ++d) {
            if (!grouped[size_t(d)] && charactersEqual(fonts, c, d, fontNr)) {
                grouped[size_t(d)] = true;
                members << QString::number(d);
            }
        }
        if (members.size() > 1)
            groups << members.join(QStringLiteral(" = "));
    }
    return groups;
}

// How often each character of each font appears in the columns shown, its inverse
// included.
std::array<std::array<int, CharsPerFont>, 2> characterUse(const glyphor::Document &s)
{
    const CharacterUsage usage = countCharacterUsage(s.viewCells, s.lineFonts, s.viewWidth());
    std::array<std::array<int, CharsPerFont>, 2> use{};
    for (const FontSlot font : EachFont)
        for (int c = 0; c < CharsPerFont; ++c)
            use[size_t(font)][size_t(c)] = usage.dataCharacterCount(font, c);
    return use;
}

// The characters of a font no cell uses, runs as "1-31": "1-31, 96, 123-127".
QString unusedRanges(const CharacterUsage &usage, FontSlot font)
{
    QStringList ranges;
    for (int c = 0; c < CharsPerFont; ++c) {
        if (usage.dataCharacterUsed(font, c))
            continue;
        int last = c;
        while (last + 1 < CharsPerFont && !usage.dataCharacterUsed(font, last + 1))
            ++last;
        ranges << (last == c ? QString::number(c) : QStringLiteral("%1-%2").arg(c).arg(last));
        c = last;
    }
    return ranges.isEmpty() ? QStringLiteral("none") : ranges.join(QStringLiteral(", "));
}

int runInfo(const Options &o)
{
    const std::optional<Session> state = loadState(o.input);
    if (!state)
        return ExitFailed;
    const glyphor::Document &s = state->doc;
    const glyphor::InputLoad &loaded = state->load;
    QString out;
    auto line = [&out](const QString &label, const QString &value) {
        out += label.leftJustified(14) + value + u'\n';
    };
    line(QStringLiteral("file:"), printableText(o.input));
    line(QStringLiteral("kind:"), loaded.description);
    line(QStringLiteral("size:"), QStringLiteral("%1 bytes").arg(loaded.fileSize));
    line(QStringLiteral("colors:"), registersText(s.registers));
    line(QStringLiteral("mode:"),
         s.fourColour ? QStringLiteral("four-colour (mode 4)") : QStringLiteral("text (mode 2)"));
    line(QStringLiteral("columns:"), QStringLiteral("%1 shown").arg(s.viewWidth()));
    line(QStringLiteral("font 1 name:"), printableText(s.fontFile1));
    line(QStringLiteral("font 2 name:"), printableText(s.fontFile2));

    out += QStringLiteral("duplicates:\n");
    for (int f = 0; f < 2; ++f) {
        const QStringList groups = duplicateGroups(s.fonts, f);
        const QString font = QStringLiteral("  font %1: ").arg(f + 1);
        if (groups.isEmpty())
            out += font + QStringLiteral("none\n");
        for (const QString &group : groups)
            out += font + group + u'\n';
    }

    if (glyphor::isViewKind(glyphor::inputKindOf(o.input).value_or(glyphor::InputKind::Font))) {
        const auto use = characterUse(s);
        std::array<int, 2> characters{};
        for (int f = 0; f < 2; ++f)
            characters[size_t(f)] = int(std::count_if(use[size_t(f)].begin(), use[size_t(f)].end(),
                                                      [](int n) { return n > 0; }));
        line(QStringLiteral("characters:"),
             QStringLiteral("%1 in font 1, %2 in font 2").arg(characters[0]).arg(characters[1]));
        out += QStringLiteral("characters used in the view (character x count):\n");
        for (int f = 0; f < 2; ++f) {
            QStringList used;
            for (int c = 0; c < CharsPerFont; ++c)
                if (use[size_t(f)][size_t(c)])
                    used << QStringLiteral("%1 x %2").arg(c).arg(use[size_t(f)][size_t(c)]);
            out += QStringLiteral("  font %1: ").arg(f + 1) +
                   (used.isEmpty() ? QStringLiteral("none") : used.join(QStringLiteral(", "))) +
                   u'\n';
        }
        const CharacterUsage everyColumn =
            countCharacterUsage(s.viewCells, s.lineFonts, ViewColumns);
        for (const FontSlot font : EachFont)
            out += QStringLiteral("Font %1 unused: ").arg(fontNumber(font)) +
                   unusedRanges(everyColumn, font) + u'\n';
    }
    return printOut(out) ? ExitOk : ExitFailed;
}

int runCompact(const Options &o)
{
    const std::optional<Session> state = loadState(o.input);
    if (!state)
        return ExitFailed;
    glyphor::Compaction compacted = glyphor::compactCharacters(state->doc, o.clearUnused);
    const glyphor::Status saved = glyphor::saveView(compacted.document, o.output);
    if (!saved)
        return fail(saved.error().named());
    return printOut(glyphor::compactionReportText(compacted.report) + u'\n') ? ExitOk
                                                                               : ExitFailed;
}

QString colourName(QRgb c)
{
    return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

int runImport(const Options &o)
{
    Session state = startSession();
    if (!o.view.isEmpty()) {
        std::optional<Session> loaded = loadState(o.view);
        if (!loaded)
            return ExitFailed;
        state = *loaded;
    }
    const bool four = o.mode.isEmpty() ? state.doc.fourColour : o.mode == QLatin1String("four");
    const RegisterColours colours = state.doc.registerColours();
    const int firstReg = four ? 1 : 0;
    const int regCount = four ? 4 : 2;
    for (int a = firstReg; a < firstReg + regCount; ++a)
        for (int b = a + 1; b < firstReg + regCount; ++b)
            if (colours[size_t(a)] == colours[size_t(b)])
                return fail(QStringLiteral("registers %1 and %2 have the same colour %3, so the "
                                           "picture cannot be told apart")
                                .arg(a)
                                .arg(b)
                                .arg(colourName(colours[size_t(a)])));

    const glyphor::Result<QImage> read = glyphor::readPicture(o.input);
    if (!read)
        return fail(read.error().named());
    const QImage &picture = read.value();
    if (picture.width() != BitmapWidth || picture.height() != BitmapHeight)
        return fail(QStringLiteral("%1: the picture is %2 x %3 pixels, not %4 x %5")
                        .arg(o.input)
                        .arg(picture.width())
                        .arg(picture.height())
                        .arg(BitmapWidth)
                        .arg(BitmapHeight));

    // Pixel value of a picture pixel: the register's value in the chosen mode, or -1.
    auto valueAt = [&](int x, int y) {
        const QRgb c = picture.pixel(x, y);
        for (int v = 0; v < regCount; ++v)
            if (qRgb(qRed(c), qGreen(c), qBlue(c)) ==
                colours[size_t(pixelRegister(four, false, v))])
                return v;
        return -1;
    };
    auto badColour = [&](int x, int y) {
        QStringList expected;
        for (int v = 0; v < regCount; ++v)
            expected << colourName(colours[size_t(pixelRegister(four, false, v))]);
        return fail(QStringLiteral("%1: pixel (%2, %3) is %4, none of the colours %5")
                        .arg(o.input)
                        .arg(x)
                        .arg(y)
                        .arg(colourName(picture.pixel(x, y)), expected.join(QStringLiteral(", "))));
    };

    std::array<quint8, FontBytes> bytes{};
    const int step = four ? 2 : 1;
    // Characters 0..127 fill the upper 32 rows; the inverse images below are not read.
    for (int y = 0; y < BitmapHeight / 2; ++y) {
        for (int x = 0; x < BitmapWidth; x += step) {
            const int v = valueAt(x, y);
            if (v < 0)
                return badColour(x, y);
            if (four) {
                const int right = valueAt(x + 1, y);
                if (right < 0)
                    return badColour(x + 1, y);
                if (right != v)
                    return fail(QStringLiteral("%1: pixel (%2, %3) differs from pixel (%4, %3); "
                                               "four-colour pixels are two pixels wide")
                                    .arg(o.input)
                                    .arg(x + 1)
                                    .arg(y)
                                    .arg(x));
            }
            const int character = (y / 8) * 32 + x / 8;
            const int bitsLeft = four ? 6 - (x % 8) : 7 - (x % 8);
            bytes[size_t(character * CharBytes + y % 8)] |= quint8(v << bitsLeft);
        }
    }
    std::copy(bytes.begin(), bytes.end(), state.doc.fonts.begin() + fontFirstByte(o.font));
    const glyphor::Status saved = writeFontFile(o.output, o.font, state.doc.fonts);
    return saved ? ExitOk : fail(saved.error().named());
}

int runImportScreen(const Options &o)
{
    glyphor::ScreenPictureOptions options;
    if (!o.view.isEmpty()) {
        const std::optional<Session> view = loadState(o.view);
        if (!view)
            return ExitFailed;
        // The colours a view's picture shows, as import takes them.
        options.registers = view->doc.registers;
        options.fourColour = view->doc.fourColour;
    }
    if (!o.mode.isEmpty())
        options.fourColour = o.mode == QLatin1String("four");
    if (o.width)
        options.columns = o.width;
    if (o.background >= 0)
        options.background = quint8(o.background);
    if (o.offsetGiven)
        options.offset = QPoint(o.offsetX, o.offsetY);
    options.reduce = o.reduce;
    if (!o.palette.isEmpty()) {
        const glyphor::PaletteLoadResult palette = glyphor::loadPaletteFile(o.palette);
        if (palette.status == glyphor::PaletteLoadStatus::OpenFailed)
            return fail(QStringLiteral("%1: %2").arg(o.input, palette.error));
        if (palette.status == glyphor::PaletteLoadStatus::Short)
            return fail(QStringLiteral("%1: the palette file \"%2\" is shorter than the %3 bytes "
                                       "of a palette")
                            .arg(o.input, o.palette)
                            .arg(glyphor::PaletteFileBytes));
        options.paletteFile = glyphor::NamedPalette{
            QStringLiteral("the palette file \"%1\"").arg(o.palette), palette.palette};
    }
    glyphor::Document doc = glyphor::startedDocument();
    const glyphor::Result<glyphor::ScreenPicture> r =
        glyphor::loadScreenPicture(doc, o.input, options);
    if (!r)
        return fail(r.error().named());
    for (const glyphor::Message &warning : r.warnings())
        printError(QStringLiteral("glyphor-tool: warning: ") + warning.named());
    // Printed before the save, so that a summary that cannot be printed leaves the output
    // as it was, as every other failure does.
    const QString name = printableText(o.input);
    QString summary = glyphor::foundScreenText(r.value(), name) + u'\n';
    if (const QString merged = glyphor::mergedCharactersText(r.value(), name); !merged.isEmpty())
        summary += merged + u'\n';
    if (!printOut(summary))
        return ExitFailed;
    const glyphor::Status saved = glyphor::saveView(doc, o.output);
    return saved ? ExitOk : fail(saved.error().named());
}

} // namespace

bool printOut(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
        std::fflush(stdout) == 0)
        return true;
    printError(QStringLiteral("glyphor-tool: cannot write to the standard output: %1")
                   .arg(QString::fromLocal8Bit(std::strerror(errno))));
    return false;
}

void printError(const QString &text)
{
    std::fputs((printableText(text) + u'\n').toLocal8Bit().constData(), stderr);
}

int runCommand(const Options &options)
{
    if (options.command == QLatin1String("export"))
        return runExport(options);
    if (options.command == QLatin1String("render"))
        return runRender(options);
    if (options.command == QLatin1String("convert"))
        return runConvert(options);
    if (options.command == QLatin1String("info"))
        return runInfo(options);
    if (options.command == QLatin1String("import"))
        return runImport(options);
    if (options.command == QLatin1String("compact"))
        return runCompact(options);
    return runImportScreen(options);
}
