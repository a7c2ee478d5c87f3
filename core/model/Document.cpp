#include "Document.h"

#include "CarriedFiles.h"
#include "FileNames.h"
#include "SafeFile.h"
#include "ViewExecutable.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace glyphor {

std::optional<InputKind> inputKindOf(const QString &fileName, Qt::CaseSensitivity cs)
{
    static const std::pair<QLatin1String, InputKind> kinds[] = {
        {QLatin1String("fnt"), InputKind::Font},        {QLatin1String("fn2"), InputKind::DualFont},
        {QLatin1String("atrview"), InputKind::AtrView}, {QLatin1String("vf2"), InputKind::Vf2},
        {QLatin1String("vfn"), InputKind::Vfn},         {QLatin1String("dat"), InputKind::Dat},
    };
    const QString suffix = QFileInfo(fileName).suffix();
    for (const auto &[name, kind] : kinds) {
        if (suffix.compare(name, cs) == 0)
            return kind;
    }
    return std::nullopt;
}

bool isViewKind(InputKind kind)
{
    return kind != InputKind::Font && kind != InputKind::DualFont;
}

ViewOutput viewOutputOf(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".xex"), Qt::CaseInsensitive))
        return ViewOutput::Xex;
    switch (inputKindOf(fileName).value_or(InputKind::Font)) {
    case InputKind::AtrView:
        return ViewOutput::AtrView;
    case InputKind::Dat:
        return ViewOutput::Dat;
    default:
        return ViewOutput::Nothing;
    }
}

QString dualFontHalfName(const QString &dualFileName, int half)
{
    return dualFileName.left(dualFileName.size() - 4) + QString::number(half) +
           QStringLiteral(".fnt");
}

Document Document::started()
{
    Document d;
    d.palette = paletteFromBytes(readCarriedFile(CarriedFile::Palette));
    d.ft = carriedDefaultFonts();
    DefaultView(d.vw, d.chsline);
    default_pal(d.cpal);
    applyLuminanceRule(d.cpal);
    d.fname1 = d.fname2 = QStringLiteral("Default.fnt");
    return d;
}

Result<FontLoad> Document::loadFont(const QString &fileName, FontSlot slot)
{
    Result<FontLoad> r = Load_font(fileName, slot, ft);
    if (!r)
        return r;
    setWorkingFolderOf(fileName);
    if (slot != FontSlot::Font2)
        confinedFolder1.clear();
    if (slot != FontSlot::Font1)
        confinedFolder2.clear();
    switch (slot) {
    case FontSlot::Dual:
        fname1 = dualFontHalfName(fileName, 1);
        fname2 = dualFontHalfName(fileName, 2);
        break;
    case FontSlot::Font2:
        fname2 = fileName;
        break;
    case FontSlot::Font1:
        fname1 = fileName;
        break;
    }
    return r;
}

Status Document::saveFont(FontSlot slot)
{
    const bool second = slot == FontSlot::Font2;
    const QString &name = second ? fname2 : fname1;
    const QString &folder = second ? confinedFolder2 : confinedFolder1;
    if (!folder.isEmpty() && !name.isEmpty()) {
        if (const QString problem = confinedWriteProblem(name, folder); !problem.isEmpty())
            return Message::naming(QStringLiteral("Cannot write \"%1\": %2").arg(name, problem));
    }
    return Save_font(name, slot, ft);
}

Status Document::saveFontAs(FontSlot slot, const QString &fileName)
{
    if (Status saved = Save_font(fileName, slot, ft); !saved)
        return saved;
    setWorkingFolderOf(fileName);
    if (slot == FontSlot::Font2) {
        fname2 = fileName;
        confinedFolder2.clear();
    } else {
        fname1 = fileName;
        confinedFolder1.clear();
    }
    return success();
}

Status Document::restoreCharacter(const QString &fileName, quint16 index)
{
    const Result<std::array<quint8, CharBytes>> bytes =
        readFontCharacter(fileName, dataCharacter(index));
    if (!bytes)
        return bytes.error();
    std::copy(bytes->begin(), bytes->end(), ft.begin() + CharDataOffset(index));
    return success();
}

void Document::applyViewFile(const ViewFileResult &r, bool takeFonts)
{
    applyViewContents(r);
    gfx = r.gfx;
    if (takeFonts)
        takeEmbeddedFonts(r);
    applyViewWidth(r);
}

void Document::applyViewContents(const ViewFileResult &r)
{
    fortyBytes = r.fortyBytes;
    r.patch.applyTo(vw, chsline);
    cpal = r.cpal;
}

void Document::takeEmbeddedFonts(const ViewFileResult &r)
{
    fname1 = r.fname1;
    fname2 = r.fname2;
    // The reader placed each name in the view file's folder.
    confinedFolder1 = fname1.isEmpty() ? QString() : QFileInfo(fname1).absolutePath();
    confinedFolder2 = fname2.isEmpty() ? QString() : QFileInfo(fname2).absolutePath();
    ft = r.ft;
}

void Document::applyViewWidth(const ViewFileResult &r)
{
    fortyColumns = viewWidthAfterLoad(r.fortyBytes, fortyColumns);
}

void Document::applyBinaryView(const BinaryViewResult &r)
{
    r.patch.applyTo(vw, chsline);
    cpal = r.cpal;
    gfx = r.gfx;
}

void Document::applyDat(const ViewPatch &cells)
{
    cells.applyTo(vw, chsline);
}

Result<InputLoad> Document::loadInput(const QString &fileName, InputKind kind)
{
    Document d = *this;
    InputLoad load;
    QList<Message> warnings;
    switch (kind) {
    case InputKind::Font:
    case InputKind::DualFont: {
        const bool dual = kind == InputKind::DualFont;
        const Result<FontLoad> r = d.loadFont(fileName, dual ? FontSlot::Dual : FontSlot::Font1);
        if (!r)
            return r.error();
        warnings = r.warnings();
        load.fileSize = r->size;
        load.description =
            dual ? QStringLiteral("dual font file, %1 of 2048 bytes taken into both fonts")
                       .arg(r->count)
                 : QStringLiteral("font file, %1 of 1024 bytes taken into font 1").arg(r->count);
        break;
    }
    case InputKind::AtrView: {
        const ViewFileResult r = readViewFile(fileName);
        switch (r.status) {
        case ViewFileStatus::Unreadable:
            return Message::naming(r.error);
        case ViewFileStatus::InvalidValue:
        case ViewFileStatus::Broken:
            return Message::about(fileName, r.error);
        case ViewFileStatus::OldVersion:
            // The editor skips such a file without a word; a script deserves to know.
            warnings << Message::about(fileName, QStringLiteral("version %1 is older than 1911; "
                                                                "nothing was taken from the file")
                                                     .arg(r.version));
            load.description = QStringLiteral("view file, version %1 (ignored)").arg(r.version);
            break;
        case ViewFileStatus::Loaded:
            d.applyViewFile(r, true);
            load.description =
                QStringLiteral("view file, version %1, %2 cells a row, embedded fonts taken")
                    .arg(r.version)
                    .arg(r.rowWidth);
            break;
        }
        break;
    }
    case InputKind::Vf2:
    case InputKind::Vfn: {
        const BinaryViewResult r = readBinaryView(fileName, palette);
        if (r.status == BinaryViewStatus::NewerVersion)
            return Message::about(fileName, r.error);
        if (r.status != BinaryViewStatus::Loaded)
            return Message::naming(r.error);
        d.applyBinaryView(r);
        load.description = kind == InputKind::Vf2 ? QStringLiteral("older view file (.vf2)")
                                                  : QStringLiteral("older view file (.vfn)");
        break;
    }
    case InputKind::Dat: {
        const Result<ViewPatch> r = readDatFile(fileName, viewWidth());
        if (!r)
            return r.error();
        d.applyDat(r.value());
        load.description =
            QStringLiteral("raw screen data, read as 26 rows of %1 cells").arg(viewWidth());
        break;
    }
    }
    if (load.fileSize == 0)
        load.fileSize = QFileInfo(fileName).size();
    *this = std::move(d);
    Result<InputLoad> done(load);
    for (const Message &w : warnings)
        done.warn(w);
    return done;
}

Status Document::saveView(const QString &fileName)
{
    Status saved = success();
    switch (viewOutputOf(fileName)) {
    case ViewOutput::AtrView:
        saved = writeViewFile(fileName, *this);
        break;
    case ViewOutput::Dat:
        saved = writeDatFile(fileName, vw, viewWidth());
        break;
    case ViewOutput::Xex:
        saved = writeFileAtomically(fileName, viewExecutable(*this));
        break;
    case ViewOutput::Nothing:
        return Message::naming(
            QStringLiteral("Nothing was saved: \"%1\" is not a .atrview, .dat or .xex file.")
                .arg(fileName));
    }
    if (!saved)
        return saved;
    setWorkingFolderOf(fileName);
    return success();
}

void Document::clearView()
{
    chsline.fill(1);
    vw.fill(0);
}

void Document::setWorkingFolderOf(const QString &fileName)
{
    pathf = folderPart(fileName);
}

} // namespace glyphor
