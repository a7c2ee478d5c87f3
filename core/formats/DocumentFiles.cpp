#include "DocumentFiles.h"

#include "CarriedFiles.h"

#include "SafeFile.h"

#include <QDir>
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

QString dualFontHalfName(const QString &dualFileName, FontSlot half)
{
    return dualFileName.left(dualFileName.size() - 4) + QString::number(fontNumber(half)) +
           QStringLiteral(".fnt");
}

Result<FontLoad> loadFont(Document &doc, const QString &fileName, FontSlot slot)
{
    Result<FontLoad> r = readFontFile(fileName, slot, doc.fonts);
    if (!r)
        return r;
    doc.setWorkingFolderOf(fileName);
    if (slot != FontSlot::Font2)
        doc.confinedFolder1.clear();
    if (slot != FontSlot::Font1)
        doc.confinedFolder2.clear();
    switch (slot) {
    case FontSlot::Dual:
        doc.fontFile1 = dualFontHalfName(fileName, FontSlot::Font1);
        doc.fontFile2 = dualFontHalfName(fileName, FontSlot::Font2);
        break;
    case FontSlot::Font2:
        doc.fontFile2 = fileName;
        break;
    case FontSlot::Font1:
        doc.fontFile1 = fileName;
        break;
    }
    return r;
}

Status saveFont(const Document &doc, FontSlot slot)
{
    const bool second = slot == FontSlot::Font2;
    const QString &name = second ? doc.fontFile2 : doc.fontFile1;
    const QString &folder = second ? doc.confinedFolder2 : doc.confinedFolder1;
    if (!folder.isEmpty() && !name.isEmpty()) {
        if (const QString problem = confinedWriteProblem(name, folder); !problem.isEmpty())
            return Message::naming(QStringLiteral("Cannot write \"%1\": %2").arg(name, problem));
    }
    return writeFontFile(name, slot, doc.fonts);
}

Status saveFontAs(Document &doc, FontSlot slot, const QString &fileName)
{
    if (Status saved = writeFontFile(fileName, slot, doc.fonts); !saved)
        return saved;
    doc.setWorkingFolderOf(fileName);
    if (slot == FontSlot::Font2) {
        doc.fontFile2 = fileName;
        doc.confinedFolder2.clear();
    } else {
        doc.fontFile1 = fileName;
        doc.confinedFolder1.clear();
    }
    return success();
}

Status restoreCharacter(Document &doc, const QString &fileName, quint16 index)
{
    const Result<std::array<quint8, CharBytes>> bytes =
        readFontCharacter(fileName, dataCharacter(index));
    if (!bytes)
        return bytes.error();
    std::copy(bytes->begin(), bytes->end(), doc.fonts.begin() + characterOffset(index));
    return success();
}

Status restoreDefaultCharacter(Document &doc, const QString &programFolder, quint16 index)
{
    const QString besideProgram = QDir(programFolder).filePath(QStringLiteral("Default.fnt"));
    if (QFileInfo::exists(besideProgram))
        return restoreCharacter(doc, besideProgram, index);
    const FontBuffer standard = carriedDefaultFonts();
    const int from = dataCharacter(index) * CharBytes;
    std::copy_n(standard.begin() + from, CharBytes, doc.fonts.begin() + characterOffset(index));
    return success();
}

void applyViewFile(Document &doc, const ViewFileResult &r, bool takeFonts)
{
    applyViewContents(doc, r);
    doc.fourColour = r.fourColour;
    if (takeFonts)
        takeEmbeddedFonts(doc, r);
    applyViewWidth(doc, r);
}

void applyViewContents(Document &doc, const ViewFileResult &r)
{
    doc.widthText = r.widthText;
    r.patch.applyTo(doc.viewCells, doc.lineFonts);
    doc.registers = r.registers;
    // Before anything is drawn, so that what shows is what the machine shows.
    applyLuminanceRule(doc.registers);
}

void takeEmbeddedFonts(Document &doc, const ViewFileResult &r)
{
    // The reader placed each name in the view file's folder.
    const auto takeName = [](QString &name, QString &folder, const QString &given) {
        name = given;
        folder = given.isEmpty() ? QString() : QFileInfo(given).absolutePath();
    };
    if (!r.font1NamesTheView)
        takeName(doc.fontFile1, doc.confinedFolder1, r.fontFile1);
    if (!r.font2NamesTheView)
        takeName(doc.fontFile2, doc.confinedFolder2, r.fontFile2);
    doc.fonts = r.fonts;
}

void applyViewWidth(Document &doc, const ViewFileResult &r)
{
    doc.fortyColumns = viewWidthAfterLoad(r.widthText, doc.fortyColumns);
}

void applyBinaryView(Document &doc, const BinaryViewResult &r)
{
    r.patch.applyTo(doc.viewCells, doc.lineFonts);
    doc.registers = r.registers;
    applyLuminanceRule(doc.registers);
    doc.fourColour = r.fourColour;
}

void applyDat(Document &doc, const ViewPatch &cells)
{
    cells.applyTo(doc.viewCells, doc.lineFonts);
}

} // namespace glyphor
