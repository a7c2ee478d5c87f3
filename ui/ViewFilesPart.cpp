#include "ViewFilesPart.h"

#include "Desktop.h"
#include "EditorDocument.h"
#include "ViewEmulator.h"
#include "WindowServices.h"

#include <QWidget>

using namespace glyphor;

ViewFilesPart::ViewFilesPart(EditorDocument &editor, WindowServices &window)
    : editor(editor), window(window)
{
}

void ViewFilesPart::b_lviewClick()
{
    const QString chosen = desktop().openFileName(
        window.dialogParent(), editor.data().pathf,
        QStringLiteral("Atari Glyphor View (*.atrview *.vf2 *.vfn);;Raw data (*.dat);;"
                       "Screen picture (*.png *.bmp)"));
    if (!chosen.isEmpty())
        loadViewFromFile(chosen);
}

bool ViewFilesPart::isScreenPicture(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ||
           fileName.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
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
}

void ViewFilesPart::loadViewFromFile(const QString &chosen)
{
    if (isScreenPicture(chosen)) {
        loadScreenPicture(chosen);
        return;
    }
    const auto askTakeFonts = [this] {
        return desktop().ask(
            window.dialogParent(), QStringLiteral("Load embedded fonts"),
            QStringLiteral("Would you like to load fonts embedded in this view file?"),
            Desktop::Icon::None);
    };
    showViewLoadProblem(window, editor.loadView(chosen, askTakeFonts));
}

void ViewFilesPart::b_sviewClick()
{
    const QString chosen = desktop().saveFileName(
        window.dialogParent(), editor.data().pathf,
        QStringLiteral(
            "Atari Glyphor View (*.atrview);;Raw data (*.dat);;Atari executable (*.xex)"),
        QStringLiteral("atrview"));
    if (chosen.isEmpty())
        return;
    const glyphor::Status saved = editor.saveView(chosen);
    if (saved)
        return;
    // Nothing written is no failure of the disk: said plainly.
    if (glyphor::viewOutputOf(chosen) == glyphor::ViewOutput::Nothing)
        window.inform(saved.error().text);
    else
        window.showError(saved.error().text);
}

void ViewFilesPart::runViewInEmulator()
{
    const glyphor::Status started =
        glyphor::runViewInEmulator(editor.data(), window.dialogParent());
    if (!started)
        window.showError(started.error().text);
}
