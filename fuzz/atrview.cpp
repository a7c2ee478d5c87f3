// .atrview view files: a refused file hands out nothing; an accepted one, applied, saved and
// read again, gives the same editor state; drawing it never reads outside the panel.
#include "FuzzSupport.h"

#include "FontPanel.h"
#include "HexText.h"
#include "ViewFile.h"

#include <QJsonDocument>

namespace {

// The part of the editor a view file changes.
struct EditorState
{
    TViewBuffer vw{};
    TLineFonts chsline{};
    TColorRegisters cpal{};
    bool gfx = false;
    TFontBuffer ft{};
    QString fname1 = QStringLiteral("/home/artist/one.fnt"), fname2 = QStringLiteral("two.fnt");
    bool fortyColumns = false;
    bool operator==(const EditorState &) const = default;
};

EditorState Initial()
{
    EditorState s;
    FillPattern(s.vw, 1);
    s.chsline.fill(1);
    s.chsline[3] = 2;
    s.cpal = {0x0E, 0x00, 0x28, 0xCA, 0x94, 0x46};
    FillPattern(s.ft, 2);
    return s;
}

// What the editor's view loader takes from a complete result, the fonts included.
void Apply(EditorState &s, const ViewFileResult &r)
{
    r.patch.applyTo(s.vw, s.chsline);
    s.cpal = r.cpal;
    s.gfx = r.gfx;
    s.ft = r.ft;
    s.fname1 = r.fname1;
    s.fname2 = r.fname2;
    s.fortyColumns = ViewWidthAfterLoad(r.fortyBytes, s.fortyColumns);
}

ViewFileState Saved(const EditorState &s)
{
    ViewFileState v;
    v.vw = s.vw;
    v.chsline = s.chsline;
    v.cpal = s.cpal;
    v.gfx = s.gfx;
    v.ft = s.ft;
    v.fname1 = s.fname1;
    v.fname2 = s.fname2;
    v.fortyColumns = s.fortyColumns;
    return v;
}

const QString Folder = QStringLiteral("/fuzz/views/");
const QString ViewName = Folder + QStringLiteral("in.atrview");

bool Confined(const QString &name)
{
    if (name.isEmpty())
        return true;
    const QString rest = name.mid(Folder.size());
    return name.startsWith(Folder) && !rest.isEmpty() && !rest.contains(u'/') &&
           !rest.contains(u'\\') && rest != QLatin1String(".") && rest != QLatin1String("..");
}

bool HandsOutNothing(const ViewFileResult &r)
{
    return r.patch.cellSet.none() && r.patch.lineSet.none() && r.cpal == TColorRegisters{} &&
           r.ft == TFontBuffer{} && r.fname1.isEmpty() && r.fname2.isEmpty() && !r.gfx &&
           r.fortyBytes.isEmpty();
}

void Draw(const EditorState &s)
{
    static QImage panel = NewPanelImage();
    static QImage view = NewViewImage();
    TRegisterColors colors;
    for (size_t k = 0; k < colors.size(); ++k)
        colors[k] = qRgb(int(k) * 40, 0, 0);
    RedrawSet(panel, s.ft, colors, s.gfx);
    redrawview(view, panel, s.vw, s.chsline);
    for (quint16 selected : {0, 200, 300, 511})
        redrawviewchar(view, panel, s.vw, s.chsline, selected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ViewFileResult r = ParseViewFile(FuzzBytes(data, size), ViewName);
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
            FUZZ_CHECK(r.patch.cellSet.test(size_t(ViewCell(c, row))) == (c < r.rowWidth));
    FUZZ_CHECK(Confined(r.fname1) && Confined(r.fname2));

    const EditorState before = Initial();
    EditorState loaded = before;
    Apply(loaded, r);
    Draw(loaded);

    const QByteArray saved = ViewFileBytes(Saved(loaded));
    FUZZ_CHECK(!saved.contains('\n') && !saved.contains('\r'));
    FUZZ_CHECK(QJsonDocument::fromJson(saved).isObject());
    const ViewFileResult again = ParseViewFile(saved, ViewName);
    FUZZ_CHECK(again.status == ViewFileStatus::Loaded && again.rowWidth == ViewColumns);
    EditorState reloaded = before;
    Apply(reloaded, again);
    FUZZ_CHECK(reloaded == loaded);
    return 0;
}
