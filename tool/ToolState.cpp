/*
 * Holds a start state, loads one file into it and draws the result. LoadInput hands a copy of the
 * state to the loader for the file's kind, then records the painted registers, applies the
 * luminance rule and stores the copy back. The loaders change the state they are given and
 * describe the outcome in a LoadOutcome. PanelImage draws the characters with the painted
 * registers, and ViewImage needs that panel as its source.
 */
#include "ToolState.h"

#include "BinaryView.h"
#include "CarriedFiles.h"
#include "FontFile.h"
#include "FontPanel.h"
#include "ViewFile.h"

#include <QFileInfo>

namespace {

// Core messages mostly name the file already; those about a file's content do not.
QString named(const QString &fileName, const QString &message)
{
    // Puts the file name in front only if the message lacks it, so no message names the file
    // twice.
    return message.contains(fileName) ? message : fileName + QStringLiteral(": ") + message;
}

LoadOutcome failed(const QString &fileName, const QString &message)
{
    LoadOutcome r;
    r.error = named(fileName, message);
    return r;
}

LoadOutcome loadFont(ToolState &s, const QString &fileName, bool dual)
{
    const FontLoadResult r = Load_font(fileName, dual ? FontSlot::Dual : FontSlot::Font1, s.ft);
    if (!r.ok)
        return failed(fileName, r.error);
    LoadOutcome out;
    out.ok = true;
    out.fileSize = r.size;
    if (r.isShort())
        out.warnings << named(fileName, r.sizeMessage());
    if (dual) {
        // Cuts the dot and the three letters of the extension: "set.fn2" becomes "set", which
        // gives the names "set1.fnt" and "set2.fnt".
        const QString base = fileName.left(fileName.size() - 4);
        s.fname1 = base + QStringLiteral("1.fnt");
        s.fname2 = base + QStringLiteral("2.fnt");
        out.description =
            QStringLiteral("dual font file, %1 of 2048 bytes taken into both fonts").arg(r.count);
    } else {
        s.fname1 = fileName;
        out.description =
            QStringLiteral("font file, %1 of 1024 bytes taken into font 1").arg(r.count);
    }
    return out;
}

LoadOutcome loadAtrView(ToolState &s, const QString &fileName)
{
    const ViewFileResult r = ReadViewFile(fileName);
    LoadOutcome out;
    switch (r.status) {
    case ViewFileStatus::Unreadable:
    case ViewFileStatus::InvalidValue:
    case ViewFileStatus::Broken:
        return failed(fileName, r.error);
    // Counts as a successful load although the state stays as it was: the code after the switch
    // sets ok, and the warning tells the user.
    case ViewFileStatus::OldVersion:
        // The editor skips such a file without a word; a script deserves to know.
        out.warnings << named(fileName, QStringLiteral("version %1 is older than 1911; "
                                                       "nothing was taken from the file")
                                            .arg(r.version));
        out.description = QStringLiteral("view file, version %1 (ignored)").arg(r.version);
        break;
    case ViewFileStatus::Loaded:
        r.patch.applyTo(s.vw, s.chsline);
        s.cpal = r.cpal;
        s.gfx = r.gfx;
        s.fname1 = r.fname1;
        s.fname2 = r.fname2;
        s.ft = r.ft;
        s.fortyColumns = ViewWidthAfterLoad(r.fortyBytes, s.fortyColumns);
        out.description =
            QStringLiteral("view file, version %1, %2 cells a row, embedded fonts taken")
                .arg(r.version)
                .arg(r.rowWidth);
        break;
    }
    out.ok = true;
    return out;
}

LoadOutcome loadBinaryView(ToolState &s, const QString &fileName, InputKind kind)
{
    const BinaryViewResult r = ReadBinaryView(fileName, s.palette);
    if (r.status != BinaryViewStatus::Loaded)
        return failed(fileName, r.error);
    // The screen, line fonts, registers and mode are replaced; fonts, font names and column width
    // stay those of the state before the load.
    r.patch.applyTo(s.vw, s.chsline);
    s.cpal = r.cpal;
    s.gfx = r.gfx;
    LoadOutcome out;
    out.ok = true;
    out.description = kind == InputKind::Vf2 ? QStringLiteral("older view file (.vf2)")
                                             : QStringLiteral("older view file (.vfn)");
    return out;
}

LoadOutcome loadDat(ToolState &s, const QString &fileName)
{
    // The width comes from the state before the load and sets how the data is split into rows:
    // with 32 columns, 26 rows make 832 cells.
    const int width = s.viewWidth();
    const DatLoadResult r = ReadDatFile(fileName, width);
    if (!r.ok)
        return failed(fileName, r.error);
    r.patch.applyTo(s.vw, s.chsline);
    LoadOutcome out;
    out.ok = true;
    out.description = QStringLiteral("raw screen data, read as 26 rows of %1 cells").arg(width);
    return out;
}

} // namespace

// Goes by the text after the last dot, so "a.b.FNT" is a font. If no entry matches, `kind` is left
// untouched.
bool InputKindOf(const QString &fileName, InputKind *kind)
{
    static const std::pair<const char *, InputKind> kinds[] = {
        {"fnt", InputKind::Font}, {"fn2", InputKind::DualFont}, {"atrview", InputKind::AtrView},
        {"vf2", InputKind::Vf2},  {"vfn", InputKind::Vfn},      {"dat", InputKind::Dat},
    };
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const auto &[name, k] : kinds) {
        if (suffix == QLatin1String(name)) {
            *kind = k;
            return true;
        }
    }
    return false;
}

bool IsViewKind(InputKind kind)
{
    // Whatever is not one of the two font kinds counts as a view, so a new font kind has to be
    // added here.
    return kind != InputKind::Font && kind != InputKind::DualFont;
}

ToolState StartState()
{
    ToolState s;
    s.palette = PaletteFromBytes(ReadCarriedFile(CarriedFile::Palette));
    s.ft = CarriedDefaultFonts();
    DefaultView(s.vw, s.chsline);
    default_pal(s.cpal);
    ApplyLuminanceRule(s.cpal);
    // Copied after the luminance rule, so at the start both register sets agree; LoadInput copies
    // before the rule, and there they can differ.
    s.paintedCpal = s.cpal;
    s.fname1 = s.fname2 = QStringLiteral("Default.fnt");
    return s;
}

LoadOutcome LoadInput(ToolState &state, const QString &fileName, InputKind kind)
{
    // The loaders work on this copy, and `state` is assigned only at the end, so a failed load
    // leaves the caller's state as it was.
    ToolState s = state;
    LoadOutcome r;
    switch (kind) {
    case InputKind::Font:
    case InputKind::DualFont:
        r = loadFont(s, fileName, kind == InputKind::DualFont);
        break;
    case InputKind::AtrView:
        r = loadAtrView(s, fileName);
        break;
    case InputKind::Vf2:
    case InputKind::Vfn:
        r = loadBinaryView(s, fileName, kind);
        break;
    case InputKind::Dat:
        r = loadDat(s, fileName);
        break;
    }
    if (!r.ok)
        return r;
    // Only loadFont fills in the size; for the other kinds it is still 0 and is taken from the
    // file system.
    if (r.fileSize == 0)
        r.fileSize = QFileInfo(fileName).size();
    // The load paints the panel with the registers as they are now; the colour panel's
    // redraw then gives register 0 the background's hue.
    s.paintedCpal = s.cpal;
    ApplyLuminanceRule(s.cpal);
    state = s;
    return r;
}

QImage PanelImage(const ToolState &state)
{
    QImage panel = NewPanelImage();
    RedrawSet(panel, state.ft, state.paintColors(), state.gfx);
    return panel;
}

QImage ViewImage(const ToolState &state, const QImage &panel)
{
    QImage view = NewViewImage();
    redrawview(view, panel, state.vw, state.chsline);
    // Cuts the image to the columns shown: at 16 pixels a cell, 32 columns give a width of 512 and
    // 40 give 640.
    return view.copy(0, 0, state.viewWidth() * CellSize, ViewHeight);
}
