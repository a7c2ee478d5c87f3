#include "FontFilesPart.h"

#include "Desktop.h"
#include "DocumentFiles.h"
#include "Main.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace glyphor;

FontFilesPart::FontFilesPart(TMainForm &window) : w(window) {}

bool FontFilesPart::Load_font(const QString &fileName, FontSlot slot)
{
    const glyphor::Result<glyphor::FontLoad> r = glyphor::loadFont(w.document(), fileName, slot);
    if (!r) {
        w.showError(r.error().text);
        return false;
    }
    for (const glyphor::Message &warning : r.warnings())
        w.inform(warning.text);
    w.fontPanel().CheckDuplicate();
    return true;
}

bool FontFilesPart::Save_font(FontSlot slot)
{
    const glyphor::Status saved = glyphor::saveFont(w.document(), slot);
    if (!saved)
        w.showError(saved.error().text);
    return saved.ok();
}

void FontFilesPart::b_load1Click()
{
    const QString chosen = desktop().openFileName(
        &w, w.document().pathf, QStringLiteral("Atari font 1 or Dual font (*.fnt *.fn2)"));
    // Only a lower-case ".fn2" is a dual font here.
    if (!chosen.isEmpty() &&
        !loadFontFile(chosen, glyphor::inputKindOf(chosen, Qt::CaseSensitive) ==
                                      glyphor::InputKind::DualFont
                                  ? FontSlot::Dual
                                  : FontSlot::Font1))
        return;
    w.fontPanel().CheckDuplicate();
}

void FontFilesPart::b_load2Click()
{
    const QString chosen =
        desktop().openFileName(&w, w.document().pathf, QStringLiteral("Atari font 2 (*.fnt)"));
    if (!chosen.isEmpty() && !loadFontFile(chosen, FontSlot::Font2))
        return;
    w.fontPanel().CheckDuplicate();
}

bool FontFilesPart::loadFontFile(const QString &fileName, FontSlot slot)
{
    if (!Load_font(fileName, slot))
        return false;
    w.refresh(Redraw::Caption | Redraw::Panel);
    w.fontPanel().reselect();
    w.refresh(Redraw::View);
    w.undo().Add2UndoFullDifferenceScan();
    return true;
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
    const QString chosen =
        desktop().saveFileName(&w, w.document().pathf, filter, QStringLiteral("fnt"));
    if (!chosen.isEmpty()) {
        const glyphor::Status saved = glyphor::saveFontAs(w.document(), slot, chosen);
        if (!saved) {
            w.showError(saved.error().text);
            return;
        }
    }
    w.refresh(Redraw::Caption);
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
    if (!w.ask(QStringLiteral("Are you sure to load default character sets?")))
        return;
    w.document().pathf = QCoreApplication::applicationDirPath() + u'/';
    if (!w.ExtractDefaultFiles())
        return;
    if (w.viewFiles().LoadViewFile(QStringLiteral("default.atrview"), true) ==
        ViewFilesPart::TViewLoad::Failed)
        return;
    w.refresh(Redraw::Caption);
    w.viewFiles().redrawAfterViewLoad();
    Save_font(FontSlot::Font1);
}

void FontFilesPart::restoreCharacter(const QString &fileName)
{
    const glyphor::Status restored =
        glyphor::restoreCharacter(w.document(), fileName, w.fontPanel().selected());
    if (!restored) {
        w.showError(restored.error().text);
        return;
    }
    w.refresh(Redraw::CharacterCells | Redraw::ViewCharacter);
    w.fontPanel().reselect();
    w.fontPanel().CheckDuplicate();
}

void FontFilesPart::b_resdClick()
{
    // An installed program has no font beside it; then the working folder's copy serves.
    const QString besideProgram =
        QCoreApplication::applicationDirPath() + QStringLiteral("/Default.fnt");
    restoreCharacter(QFileInfo::exists(besideProgram) ? besideProgram
                                                      : QStringLiteral("Default.fnt"));
}

void FontFilesPart::b_ressClick()
{
    restoreCharacter(fontNumber(w.fontPanel().selected()) == 1 ? w.document().fname1
                                                               : w.document().fname2);
}
