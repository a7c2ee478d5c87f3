#include "ViewFilesPart.h"

#include "Desktop.h"
#include "Main.h"
#include "ScreenPicture.h"
#include "ViewEmulator.h"

#include <QFileInfo>

using namespace glyphor;

ViewFilesPart::ViewFilesPart(TMainForm &window) : w(window) {}

ViewFilesPart::TViewLoad ViewFilesPart::LoadViewFile(const QString &filename, bool forceLoadFont)
{
    const ViewFileResult r = readViewFile(filename);
    switch (r.status) {
    case ViewFileStatus::Unreadable:
    case ViewFileStatus::InvalidValue:
        w.showError(r.error);
        return TViewLoad::Failed;
    case ViewFileStatus::Broken:
        w.inform(r.error);
        return TViewLoad::Refused;
    case ViewFileStatus::OldVersion:
        w.fontPanel().CheckDuplicate();
        return TViewLoad::Skipped;
    case ViewFileStatus::Loaded:
        break;
    }
    glyphor::Document &doc = w.document();
    doc.applyViewContents(r);
    if (r.gfx != doc.gfx)
        w.colors().setMode(r.gfx);
    const bool takeFonts =
        forceLoadFont ||
        desktop().ask(&w, QStringLiteral("Load embedded fonts"),
                      QStringLiteral("Would you like to load fonts embedded in this view file?"),
                      Desktop::Icon::None);
    if (takeFonts) {
        doc.takeEmbeddedFonts(r);
        w.refresh(Redraw::Caption);
        w.undo().Add2UndoFullDifferenceScan();
    }
    doc.applyViewWidth(r);
    w.screenView().showWidth();
    w.fontPanel().CheckDuplicate();
    return TViewLoad::Loaded;
}

void ViewFilesPart::redrawAfterViewLoad()
{
    w.refresh(Redraw::Panel | Redraw::LineFonts | Redraw::View | Redraw::Colors |
              Redraw::ViewCharacter | Redraw::PixelEditor);
}

void ViewFilesPart::b_lviewClick()
{
    const QString chosen = desktop().openFileName(
        &w, w.document().pathf,
        QStringLiteral("Atari Glyphor View (*.atrview *.vf2 *.vfn);;Raw data (*.dat);;"
                       "Screen picture (*.png *.bmp *.jpg *.jpeg *.gif)"));
    if (!chosen.isEmpty())
        loadViewFromFile(chosen);
}

bool ViewFilesPart::isScreenPicture(const QString &fileName)
{
    static const QStringList suffixes = {"png", "bmp", "jpg", "jpeg", "gif"};
    return suffixes.contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive);
}

void ViewFilesPart::loadScreenPicture(const QString &fileName)
{
    glyphor::Document &doc = w.document();
    glyphor::Document converted = doc;
    const glyphor::Result<glyphor::ScreenPicture> r =
        glyphor::loadScreenPicture(converted, fileName);
    if (!r) {
        w.showError(r.error().named());
        return;
    }
    // A pending edit of the selected character stays a step of its own; a refused
    // picture leaves the undo history as it was.
    if (w.undo().CharacterEdited())
        w.undo().Add2Undo(true);
    doc = converted;
    for (const glyphor::Message &warning : r.warnings())
        w.inform(warning.named());
    w.refresh(Redraw::Caption);
    w.colors().setMode(doc.gfx);
    w.screenView().showWidth();
    redrawAfterViewLoad();
    // One undo step gives back the fonts as they were before the picture.
    w.undo().Add2UndoFullDifferenceScan();
    w.fontPanel().CheckDuplicate();
}

void ViewFilesPart::loadViewFromFile(const QString &chosen)
{
    if (isScreenPicture(chosen)) {
        loadScreenPicture(chosen);
        return;
    }
    glyphor::Document &doc = w.document();
    switch (glyphor::inputKindOf(chosen).value_or(glyphor::InputKind::Vfn)) {
    case glyphor::InputKind::AtrView:
        // A file that gives nothing changes nothing, the working folder included.
        if (LoadViewFile(chosen, false) != TViewLoad::Loaded)
            return;
        break;
    case glyphor::InputKind::Dat: {
        const glyphor::Result<ViewPatch> r = readDatFile(chosen, doc.viewWidth());
        if (!r) {
            w.showError(r.error().text);
            return;
        }
        doc.applyDat(r.value());
        break;
    }
    default: {
        const BinaryViewResult r = readBinaryView(chosen, doc.palette);
        if (r.status == BinaryViewStatus::NewerVersion) {
            desktop().inform(&w, QStringLiteral("Error"), r.error, Desktop::Icon::Error);
            return;
        }
        if (r.status == BinaryViewStatus::Failed) {
            w.showError(r.error);
            return;
        }
        // The full mode update runs even when the mode stays.
        w.colors().setMode(r.gfx);
        doc.applyBinaryView(r);
        break;
    }
    }
    doc.setWorkingFolderOf(chosen);
    redrawAfterViewLoad();
}

void ViewFilesPart::b_sviewClick()
{
    const QString chosen = desktop().saveFileName(
        &w, w.document().pathf,
        QStringLiteral(
            "Atari Glyphor View (*.atrview);;Raw data (*.dat);;Atari executable (*.xex)"),
        QStringLiteral("atrview"));
    if (chosen.isEmpty())
        return;
    const glyphor::Status saved = w.document().saveView(chosen);
    if (saved)
        return;
    if (glyphor::viewOutputOf(chosen) != glyphor::ViewOutput::Nothing) {
        w.showError(saved.error().text);
        return;
    }
    // Nothing written is no failure of the disk: said plainly, and the folder is kept.
    w.inform(saved.error().text);
    w.document().setWorkingFolderOf(chosen);
}

void ViewFilesPart::runViewInEmulator()
{
    const glyphor::Status started = glyphor::runViewInEmulator(w.document(), &w);
    if (!started)
        w.showError(started.error().text);
}
