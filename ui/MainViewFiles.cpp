// Loading and saving views with their colours, mode, width and fonts.
#include "Main.h"

#include "BinaryView.h"
#include "Desktop.h"
#include "FileNames.h"
#include "ViewFile.h"

#include <QCheckBox>
#include <QFileInfo>

// Reads a view and applies its cells, colours and mode, and its fonts if they are wanted. Failed
// and Refused both leave the document unchanged, but loadViewFromFile stops on Failed alone.
TMainForm::TViewLoad TMainForm::LoadViewFile(const QString &filename, bool forceLoadFont)
{
    const ViewFileResult r = ReadViewFile(filename);
    switch (r.status) {
    case ViewFileStatus::Unreadable:
    case ViewFileStatus::InvalidValue:
        showError(r.error);
        return TViewLoad::Failed;
    case ViewFileStatus::Broken:
        inform(r.error);
        return TViewLoad::Refused;
    case ViewFileStatus::OldVersion:
        CheckDuplicate();
        return TViewLoad::Loaded;
    case ViewFileStatus::Loaded:
        break;
    }
    fortyBytes = r.fortyBytes;
    r.patch.applyTo(vw, chsline);
    cpal = r.cpal;
    // b_gfxClick switches the mode over, so it is called just when the file's mode differs from
    // the current one.
    if (r.gfx != gfx)
        b_gfxClick();
    // With forceLoadFont set, the question is not asked. Declining keeps the fonts and their file
    // names, while the cells, colours and mode from the file stay applied.
    const bool takeFonts =
        forceLoadFont ||
        desktop().ask(this, QStringLiteral("Load embedded fonts"),
                      QStringLiteral("Would you like to load fonts embedded in this view file?"),
                      Desktop::Icon::None);
    if (takeFonts) {
        fname1 = r.fname1;
        fname2 = r.fname2;
        ft = r.ft;
        UpdateFormCaption();
        // Runs after ft has been replaced, so the scan finds every character the file changed and
        // the load can enter the undo record.
        Add2UndoFullDifferenceScan();
    }
    CheckBox40bytes->setChecked(ViewWidthAfterLoad(r.fortyBytes, CheckBox40bytes->isChecked()));
    CheckDuplicate();
    return TViewLoad::Loaded;
}

void TMainForm::b_lviewClick()
{
    const QString chosen = desktop().openFileName(
        this, pathf,
        QStringLiteral("Atari Glyphor View (*.atrview *.vf2 *.vfn);;Raw data (*.dat)"));
    if (!chosen.isEmpty())
        loadViewFromFile(chosen);
}

// Chooses the reader by extension; anything other than .atrview and .dat goes to the binary
// reader. A reader that fails returns early, which leaves the folder and the pictures as they
// were.
void TMainForm::loadViewFromFile(const QString &chosen)
{
    // Taken before anything is loaded, since a .dat file is read by the width the window shows
    // now.
    const int width = GetActualViewWidth();
    const QString extension = QStringLiteral(".") + QFileInfo(chosen).suffix().toLower();
    if (extension == QStringLiteral(".atrview")) {
        if (LoadViewFile(chosen, false) == TViewLoad::Failed)
            return;
    } else if (extension == QStringLiteral(".dat")) {
        const DatLoadResult r = ReadDatFile(chosen, width);
        if (!r.ok) {
            showError(r.error);
            return;
        }
        r.patch.applyTo(vw, chsline);
    } else {
        const BinaryViewResult r = ReadBinaryView(chosen, palette);
        if (r.status == BinaryViewStatus::NewerVersion) {
            desktop().inform(this, QStringLiteral("Error"), r.error, Desktop::Icon::Error);
            return;
        }
        if (r.status == BinaryViewStatus::Failed) {
            showError(r.error);
            return;
        }
        // The full mode update runs even when the mode stays.
        gfx = !r.gfx;
        b_gfxClick();
        r.patch.applyTo(vw, chsline);
        cpal = r.cpal;
    }
    // The folder is remembered once the load got through, so the next file dialog opens there.
    pathf = FolderPart(chosen);
    redrawAfterViewLoad();
}

// Writes the view in the format its extension names. A cancelled dialog or a failed write leaves
// the remembered folder unchanged.
void TMainForm::b_sviewClick()
{
    const QString chosen = desktop().saveFileName(
        this, pathf, QStringLiteral("Atari Glyphor View (*.atrview);;Raw data (*.dat)"),
        QStringLiteral("atrview"));
    if (chosen.isEmpty())
        return;
    const QString extension = QStringLiteral(".") + QFileInfo(chosen).suffix().toLower();
    QString error;
    // Starts as true so that an unknown extension, which has its own message, does not also show
    // an empty error.
    bool saved = true;
    if (extension == QStringLiteral(".atrview")) {
        ViewFileState state;
        state.vw = vw;
        state.chsline = chsline;
        state.cpal = cpal;
        state.gfx = gfx;
        state.ft = ft;
        state.fname1 = fname1;
        state.fname2 = fname2;
        state.fortyColumns = GetActualViewWidth() == 40;
        saved = WriteViewFile(chosen, state, &error);
    } else if (extension == QStringLiteral(".dat")) {
        saved = WriteDatFile(chosen, vw, GetActualViewWidth(), &error);
    } else {
        inform(QStringLiteral("Nothing was saved: \"%1\" is neither a .atrview nor a .dat file.")
                   .arg(chosen));
    }
    if (!saved) {
        showError(error);
        return;
    }
    pathf = FolderPart(chosen);
}
