#include "FontFilesPart.h"

#include "Desktop.h"
#include "EditorDocument.h"
#include "WindowServices.h"
#include "WorkingFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace glyphor;

FontFilesPart::FontFilesPart(EditorDocument &editor, WindowServices &window)
    : editor(editor), window(window)
{
}

bool FontFilesPart::Save_font(FontSlot slot)
{
    const glyphor::Status saved = editor.saveFont(slot);
    if (!saved)
        window.showError(saved.error().text);
    return saved.ok();
}

bool FontFilesPart::loadFontFile(const QString &fileName, FontSlot slot)
{
    const glyphor::Result<glyphor::FontLoad> r = editor.loadFont(fileName, slot);
    if (!r) {
        window.showError(r.error().text);
        return false;
    }
    for (const glyphor::Message &warning : r.warnings())
        window.inform(warning.text);
    return true;
}

void FontFilesPart::b_load1Click()
{
    const QString chosen =
        desktop().openFileName(window.dialogParent(), editor.data().pathf,
                               QStringLiteral("Atari font 1 or Dual font (*.fnt *.fn2)"));
    if (chosen.isEmpty())
        return;
    // Only a lower-case ".fn2" is a dual font here.
    loadFontFile(chosen,
                 glyphor::inputKindOf(chosen, Qt::CaseSensitive) == glyphor::InputKind::DualFont
                     ? FontSlot::Dual
                     : FontSlot::Font1);
}

void FontFilesPart::b_load2Click()
{
    const QString chosen = desktop().openFileName(window.dialogParent(), editor.data().pathf,
                                                  QStringLiteral("Atari font 2 (*.fnt)"));
    if (!chosen.isEmpty())
        loadFontFile(chosen, FontSlot::Font2);
}

void FontFilesPart::b_save1Click()
{
    Save_font(FontSlot::Font1);
}

void FontFilesPart::b_save2Click()
{
    Save_font(FontSlot::Font2);
}

void FontFilesPart::saveAs(FontSlot slot, const QString &filter)
{
    const QString chosen = desktop().saveFileName(window.dialogParent(), editor.data().pathf,
                                                  filter, QStringLiteral("fnt"));
    if (chosen.isEmpty())
        return;
    if (const glyphor::Status saved = editor.saveFontAs(slot, chosen); !saved)
        window.showError(saved.error().text);
}

void FontFilesPart::b_save1asClick()
{
    saveAs(FontSlot::Font1, QStringLiteral("Atari font 1(*.fnt)"));
}

void FontFilesPart::b_save2asClick()
{
    saveAs(FontSlot::Font2, QStringLiteral("Atari font 2(*.fnt)"));
}

void FontFilesPart::b_newClick()
{
    if (!window.ask(QStringLiteral("Are you sure to load default character sets?")))
        return;
    editor.setWorkingFolder(QCoreApplication::applicationDirPath() + u'/');
    if (!extractDefaultFiles(window))
        return;
    const ViewLoad load = editor.startFromView(DefaultViewFile);
    showViewLoadProblem(window, load);
    if (load.outcome == ViewLoad::Outcome::Failed)
        return;
    Save_font(FontSlot::Font1);
}

void FontFilesPart::restoreCharacter(const QString &fileName)
{
    if (const glyphor::Status restored = editor.restoreCharacter(fileName); !restored)
        window.showError(restored.error().text);
}

void FontFilesPart::b_resdClick()
{
    // An installed program has no font beside it; then the working folder's copy serves.
    const QString besideProgram =
        QCoreApplication::applicationDirPath() + QStringLiteral("/Default.fnt");
    restoreCharacter(QFileInfo::exists(besideProgram) ? besideProgram : DefaultFontFile);
}

void FontFilesPart::b_ressClick()
{
    restoreCharacter(fontNumber(editor.selected()) == 1 ? editor.data().fname1
                                                        : editor.data().fname2);
}
