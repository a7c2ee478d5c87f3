#include "ViewFilesPart.h"

#include "ConfirmationNote.h"
#include "Desktop.h"
#include "EditorDocument.h"
#include "ViewOutput.h"
#include "MainLayout.h"
#include "ViewEmulator.h"
#include "ViewReader.h"
#include "WindowServices.h"

#include <QPushButton>

using namespace glyphor;

ViewFilesPart::ViewFilesPart(EditorDocument &editor, WindowServices &window,
                             const MainControls &c)
    : editor(editor), window(window), loadViewButton(c.loadViewButton), saveViewButton(c.saveViewButton),
      emulatorOwner(window.dialogParent())
{
}

ViewFilesPart::~ViewFilesPart()
{
    glyphor::endViewEmulators(emulatorOwner);
}

void ViewFilesPart::onLoadViewClicked()
{
    const QString chosen = desktop().openFileName(
        window.dialogParent(), editor.data().workingFolder,
        QStringLiteral("Atari Glyphor View (*.atrview *.vf2 *.vfn);;Raw data (*.dat);;"
                       "Screen picture (*.png *.bmp *.jpg *.jpeg *.gif)"));
    if (!chosen.isEmpty())
        loadViewFromFile(chosen);
}

void ViewFilesPart::loadScreenPicture(const QString &fileName)
{
    const glyphor::Result<glyphor::ScreenPicture> r = editor.loadScreenPicture(fileName);
    if (!r) {
        window.showError(r.error().named());
        return;
    }
    for (const glyphor::Message &warning : r.warnings())
        window.inform(warning.named());
    // Dropped on the view or chosen with Load View, the note stands beside that button.
    desktop().showNote(loadViewButton, noteOnFile(QStringLiteral("Imported"), fileName));
}

void ViewFilesPart::loadViewFromFile(const QString &chosen)
{
    if (viewReaderOf(chosen) == ViewReader::ScreenPicture) {
        loadScreenPicture(chosen);
        return;
    }
    const auto askTakeFonts = [this] {
        return desktop().ask(
            window.dialogParent(), QStringLiteral("Load embedded fonts"),
            QStringLiteral("Would you like to load fonts embedded in this view file?"),
            Desktop::Icon::None, Desktop::Answer::Yes);
    };
    showViewLoadProblem(window, editor.loadView(chosen, askTakeFonts));
}

void ViewFilesPart::onSaveViewClicked()
{
    const QString chosen = desktop().saveFileName(
        window.dialogParent(), editor.data().workingFolder,
        QStringLiteral(
            "Atari Glyphor View (*.atrview);;Raw data (*.dat);;Atari executable (*.xex)"),
        QStringLiteral("atrview"));
    if (chosen.isEmpty())
        return;
    const glyphor::Status saved = editor.saveView(chosen);
    if (saved) {
        desktop().showNote(saveViewButton, noteOnFile(QStringLiteral("Saved"), chosen));
        return;
    }
    // Nothing written is no failure of the disk: said plainly.
    if (glyphor::viewOutputOf(chosen) == glyphor::ViewOutput::Nothing)
        window.inform(saved.error().text);
    else
        window.showError(saved.error().text);
}

void ViewFilesPart::runViewInEmulator()
{
    const glyphor::Status started = glyphor::runViewInEmulator(
        editor.data(), emulatorOwner, [this](const QString &text) { window.showError(text); });
    if (!started)
        window.showError(started.error().text);
}
