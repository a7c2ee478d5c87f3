// .atrview view files: a refused file hands out nothing; an accepted one, applied, saved and
// read again, gives the same editor state; drawing it never reads outside the panel.
#include "DocumentFiles.h"
#include "FuzzSupport.h"
#include "ViewRender.h"

#include "Document.h"
#include "FontPanel.h"
#include "HexText.h"
#include "ViewFile.h"

#include <QJsonDocument>

using namespace glyphor;

namespace {

// The editor as a view file finds it.
glyphor::Document Initial()
{
    glyphor::Document d;
    FillPattern(d.viewCells, 1);
    d.lineFonts.fill(1);
    d.lineFonts[3] = 2;
    d.registers = {0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46};
    FillPattern(d.fonts, 2);
    d.fontFile1 = QStringLiteral("/home/artist/one.fnt");
    d.fontFile2 = QStringLiteral("two.fnt");
    return d;
}

const QString Folder = QStringLiteral("/fuzz/views/");
const QString ViewName = Folder + QStringLiteral("in.atrview");

bool confined(const QString &name)
{
    if (name.isEmpty())
        return true;
    const QString rest = name.mid(Folder.size());
    return name.startsWith(Folder) && !rest.isEmpty() && !rest.contains(u'/') &&
           !rest.contains(u'\\') && rest != QLatin1String(".") && rest != QLatin1String("..");
}

bool HandsOutNothing(const ViewFileResult &r)
{
    return r.patch.cellSet.none() && r.patch.lineSet.none() && r.registers == ColourRegisters{} &&
           r.fonts == FontBuffer{} && r.fontFile1.isEmpty() && r.fontFile2.isEmpty() &&
           !r.fourColour && r.widthText.isEmpty();
}

void Draw(const glyphor::Document &s)
{
    static QImage panel = newPanelImage();
    static QImage view = newViewImage();
    RegisterColours colours;
    for (size_t k = 0; k < colours.size(); ++k)
        colours[k] = qRgb(int(k) * 40, 0, 0);
    drawFontPanel(panel, s.fonts, colours, s.fourColour);
    drawView(view, panel, s.viewCells, s.lineFonts);
    for (quint16 selected : {0, 200, 300, 511})
        drawViewCellsOfCharacter(view, panel, s.viewCells, s.lineFonts, selected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ViewFileResult r = parseViewFile(fuzzBytes(data, size), ViewName);
    if (r.status != ViewFileStatus::Loaded) {
        FUZZ_CHECK(HandsOutNothing(r));
        switch (r.status) {
        case ViewFileStatus::OldVersion:
            FUZZ_CHECK(r.version < 1911 && r.error.isEmpty());
            break;
        case ViewFileStatus::Broken:
            FUZZ_CHECK(r.error == QLatin1String("Viewfile broken") ||
                       r.error.startsWith(QLatin1String("Viewfile broken: ")));
            break;
        case ViewFileStatus::InvalidValue:
            FUZZ_CHECK(r.error.startsWith(QLatin1String("'$")) &&
                       r.error.endsWith(QLatin1String("' is not a valid integer value")));
            break;
        default:
            FUZZ_CHECK(false);
        }
        return 0;
    }

    FUZZ_CHECK(r.version >= 1911);
    FUZZ_CHECK(r.rowWidth == (r.version >= 2007 ? 40 : 32));
    FUZZ_CHECK(r.patch.lineSet.all());
    for (int c = 0; c < ViewColumns; ++c)
        for (int row = 0; row < ViewRows; ++row)
            FUZZ_CHECK(r.patch.cellSet.test(size_t(viewCell(c, row))) == (c < r.rowWidth));
    FUZZ_CHECK(confined(r.fontFile1) && confined(r.fontFile2));
    FUZZ_CHECK(r.fontFile1.toUtf8().size() <= Folder.size() + FontNameByteLimit);
    FUZZ_CHECK(r.fontFile2.toUtf8().size() <= Folder.size() + FontNameByteLimit);

    const glyphor::Document before = Initial();
    glyphor::Document loaded = before;
    glyphor::applyViewFile(loaded, r, true);
    FUZZ_CHECK(loaded.fontFile1 == r.fontFile1 && loaded.fontFile2 == r.fontFile2 && loaded.fonts == r.fonts);
    // Save 1 and Save 2 keep the names in the view file's folder.
    FUZZ_CHECK(loaded.confinedFolder1 == (r.fontFile1.isEmpty() ? QString() : Folder.chopped(1)));
    FUZZ_CHECK(loaded.confinedFolder2 == (r.fontFile2.isEmpty() ? QString() : Folder.chopped(1)));
    Draw(loaded);

    const QByteArray saved = viewFileBytes(loaded);
    FUZZ_CHECK(!saved.contains('\n') && !saved.contains('\r'));
    FUZZ_CHECK(QJsonDocument::fromJson(saved).isObject());
    const ViewFileResult again = parseViewFile(saved, ViewName);
    FUZZ_CHECK(again.status == ViewFileStatus::Loaded && again.rowWidth == ViewColumns);
    FUZZ_CHECK(again.widthText == (loaded.fortyColumns ? QLatin1String("1") : QLatin1String("0")));
    glyphor::Document reloaded = before;
    glyphor::applyViewFile(reloaded, again, true);
    // The width text is the last file's own; the width it gave is compared with the rest.
    reloaded.widthText = loaded.widthText;
    FUZZ_CHECK(reloaded == loaded);
    return 0;
}
