#include "FontFilesPart.h"

#include "ConfirmationNote.h"
#include "Desktop.h"
#include "Main.h"
#include "MainLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

using namespace glyphor;

FontFilesPart::FontFilesPart(TMainForm &window, const MainControls &c)
    : w(window), b_save1(c.b_save1), b_save2(c.b_save2), b_save1as(c.b_save1as),
      b_save2as(c.b_save2as)
{
}

bool FontFilesPart::Load_font(const QString &fileName, FontSlot slot)
{
    const glyphor::Result<glyphor::FontLoad> r = w.document().loadFont(fileName, slot);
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
    const glyphor::Status saved = w.document().saveFont(slot);
    if (!saved)
        w.showError(saved.error().text);
    return saved.ok();
}

QString FontFilesPart::fileNameOf(FontSlot slot) const
{
    return slot == FontSlot::Font2 ? w.document().fname2 : w.document().fname1;
}

bool FontFilesPart::saveFontWhenMissing(FontSlot slot)
{
    return QFileInfo::exists(fileNameOf(slot)) || Save_font(slot);
}

void FontFilesPart::saveToOwnName(FontSlot slot, QWidget *pressed)
{
    if (Save_font(slot))
        desktop().showNote(pressed, noteOnFile(QStringLiteral("Saved"), fileNameOf(slot)));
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
    saveToOwnName(FontSlot::Font1, b_save1);
}

void FontFilesPart::b_save2Click()
{
    saveToOwnName(FontSlot::Font2, b_save2);
}

void FontFilesPart::saveAs(FontSlot slot, const QString &filter, QWidget *pressed)
{
    const QString chosen =
        desktop().saveFileName(&w, w.document().pathf, filter, QStringLiteral("fnt"));
    if (!chosen.isEmpty()) {
        const glyphor::Status saved = w.document().saveFontAs(slot, chosen);
        if (!saved) {
            w.showError(saved.error().text);
            return;
        }
    }
    w.refresh(Redraw::Caption);
    if (!chosen.isEmpty())
        desktop().showNote(pressed, noteOnFile(QStringLiteral("Saved"), fileNameOf(slot)));
}

void FontFilesPart::b_save1asClick()
{
    saveAs(FontSlot::Font1, QStringLiteral("Atari font 1(*.fnt)"), b_save1as);
}

void FontFilesPart::b_save2asClick()
{
    saveAs(FontSlot::Font2, QStringLiteral("Atari font 2(*.fnt)"), b_save2as);
}

void FontFilesPart::b_newClick()
{
    if (!w.ask(QStringLiteral("Are you sure to load default character sets?"), Desktop::Answer::No))
        return;
    w.document().pathf = QDir::currentPath() + u'/';
    if (!w.ExtractDefaultFiles())
        return;
    if (w.viewFiles().LoadViewFile(QStringLiteral("default.atrview"), true) ==
        ViewFilesPart::TViewLoad::Failed)
        return;
    w.refresh(Redraw::Caption);
    w.viewFiles().redrawAfterViewLoad();
    saveFontWhenMissing(FontSlot::Font1);
}

void FontFilesPart::showRestored(const glyphor::Status &restored)
{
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
    showRestored(w.document().restoreDefaultCharacter(QCoreApplication::applicationDirPath(),
                                                      w.fontPanel().selected()));
}

void FontFilesPart::b_ressClick()
{
    glyphor::Document &doc = w.document();
    const quint16 selected = w.fontPanel().selected();
    showRestored(
        doc.restoreCharacter(fontNumber(selected) == 1 ? doc.fname1 : doc.fname2, selected));
}
