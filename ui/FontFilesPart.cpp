#include "FontFilesPart.h"

#include "ConfirmationNote.h"
#include "Desktop.h"
#include "EditorDocument.h"
#include "MainLayout.h"
#include "WindowServices.h"
#include "WorkingFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

using namespace glyphor;

FontFilesPart::FontFilesPart(EditorDocument &editor, WindowServices &window,
                             const MainControls &c)
    : editor(editor), window(window), b_save1(c.b_save1), b_save2(c.b_save2),
      b_save1as(c.b_save1as), b_save2as(c.b_save2as)
{
}

bool FontFilesPart::Save_font(FontSlot slot)
{
    const glyphor::Status saved = editor.saveFont(slot);
    if (!saved)
        window.showError(saved.error().text);
    return saved.ok();
}

QString FontFilesPart::fileNameOf(FontSlot slot) const
{
    return slot == FontSlot::Font2 ? editor.data().fname2 : editor.data().fname1;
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
    saveToOwnName(FontSlot::Font1, b_save1);
}

void FontFilesPart::b_save2Click()
{
    saveToOwnName(FontSlot::Font2, b_save2);
}

void FontFilesPart::saveAs(FontSlot slot, const QString &filter, QWidget *pressed)
{
    const QString chosen = desktop().saveFileName(window.dialogParent(), editor.data().pathf,
                                                  filter, QStringLiteral("fnt"));
    if (chosen.isEmpty())
        return;
    const glyphor::Status saved = editor.saveFontAs(slot, chosen);
    if (!saved) {
        window.showError(saved.error().text);
        return;
    }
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
    if (!window.ask(QStringLiteral("Are you sure to load default character sets?"),
                    Desktop::Answer::No))
        return;
    editor.setWorkingFolder(QDir::currentPath() + u'/');
    if (!extractDefaultFiles(window))
        return;
    const ViewLoad load = editor.startFromView(DefaultViewFile);
    showViewLoadProblem(window, load);
    if (load.outcome == ViewLoad::Outcome::Failed)
        return;
    saveFontWhenMissing(FontSlot::Font1);
}

void FontFilesPart::showRestored(const glyphor::Status &restored)
{
    if (!restored)
        window.showError(restored.error().text);
}

void FontFilesPart::b_resdClick()
{
    showRestored(editor.restoreDefaultCharacter(QCoreApplication::applicationDirPath()));
}

void FontFilesPart::b_ressClick()
{
    showRestored(editor.restoreCharacter(fontNumber(editor.selected()) == 1
                                             ? editor.data().fname1
                                             : editor.data().fname2));
}
