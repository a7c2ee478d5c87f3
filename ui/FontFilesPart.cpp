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
    : editor(editor), window(window), save1Button(c.save1Button), save2Button(c.save2Button),
      save1AsButton(c.save1AsButton), save2AsButton(c.save2AsButton)
{
}

bool FontFilesPart::saveFont(FontSlot slot)
{
    const glyphor::Status saved = editor.saveFont(slot);
    if (!saved)
        window.showError(saved.error().text);
    return saved.ok();
}

QString FontFilesPart::fileNameOf(FontSlot slot) const
{
    return slot == FontSlot::Font2 ? editor.data().fontFile2 : editor.data().fontFile1;
}

bool FontFilesPart::saveFontWhenMissing(FontSlot slot)
{
    return QFileInfo::exists(fileNameOf(slot)) || saveFont(slot);
}

namespace {

// A file that holds something else than a font: Save 1 and Save 2 have no dialog to show
// which file they replace, and a view file may name any file beside it.
bool holdsOtherThanAFont(const QFileInfo &file)
{
    return file.isFile() && file.size() != FontBytes;
}

} // namespace

void FontFilesPart::saveToOwnName(FontSlot slot, QWidget *pressed)
{
    const QFileInfo target(fileNameOf(slot));
    if (holdsOtherThanAFont(target) &&
        !window.ask(QStringLiteral("\"%1\" holds %2 bytes, not the %3 of a font. Replace it "
                                   "with font %4?")
                        .arg(fileNameOf(slot))
                        .arg(target.size())
                        .arg(FontBytes)
                        .arg(fontNumber(slot)),
                    Desktop::Answer::No))
        return;
    if (saveFont(slot))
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

void FontFilesPart::onLoad1Clicked()
{
    const QString chosen =
        desktop().openFileName(window.dialogParent(), editor.data().workingFolder,
                               QStringLiteral("Atari font 1 or Dual font (*.fnt *.fn2)"));
    if (chosen.isEmpty())
        return;
    // Only a lower-case ".fn2" is a dual font here.
    loadFontFile(chosen,
                 glyphor::inputKindOf(chosen, Qt::CaseSensitive) == glyphor::InputKind::DualFont
                     ? FontSlot::Dual
                     : FontSlot::Font1);
}

void FontFilesPart::onLoad2Clicked()
{
    const QString chosen = desktop().openFileName(window.dialogParent(), editor.data().workingFolder,
                                                  QStringLiteral("Atari font 2 (*.fnt)"));
    if (!chosen.isEmpty())
        loadFontFile(chosen, FontSlot::Font2);
}

void FontFilesPart::onSave1Clicked()
{
    saveToOwnName(FontSlot::Font1, save1Button);
}

void FontFilesPart::onSave2Clicked()
{
    saveToOwnName(FontSlot::Font2, save2Button);
}

void FontFilesPart::saveAs(FontSlot slot, const QString &filter, QWidget *pressed)
{
    const QString chosen = desktop().saveFileName(window.dialogParent(), editor.data().workingFolder,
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

void FontFilesPart::onSave1AsClicked()
{
    saveAs(FontSlot::Font1, QStringLiteral("Atari font 1(*.fnt)"), save1AsButton);
}

void FontFilesPart::onSave2AsClicked()
{
    saveAs(FontSlot::Font2, QStringLiteral("Atari font 2(*.fnt)"), save2AsButton);
}

void FontFilesPart::onNewClicked()
{
    if (!window.ask(QStringLiteral("Are you sure to load default character sets?"),
                    Desktop::Answer::No))
        return;
    editor.setWorkingFolder(QDir::currentPath() + u'/');
    if (!extractDefaultFiles(window))
        return;
    startFromDefaultView();
}

void FontFilesPart::startFromDefaultView()
{
    const ViewLoad load = editor.startFromView(DefaultViewFile);
    if (load.outcome != ViewLoad::Outcome::Loaded) {
        // A damaged or old working copy must not leave the editor without fonts or names.
        showViewStartProblem(
            window, load, DefaultViewFile,
            QStringLiteral(" The editor starts from the default view it carries."));
        editor.startFromCarriedView(DefaultViewFile);
    }
    saveFontWhenMissing(FontSlot::Font1);
}

void FontFilesPart::showRestored(const glyphor::Status &restored)
{
    if (!restored)
        window.showError(restored.error().text);
}

void FontFilesPart::onRestoreDefaultClicked()
{
    showRestored(editor.restoreDefaultCharacter(QCoreApplication::applicationDirPath()));
}

void FontFilesPart::onRestoreSavedClicked()
{
    showRestored(editor.restoreCharacter(fileNameOf(fontOfCell(editor.selected()))));
}
