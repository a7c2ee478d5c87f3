// The file panel: loading and saving fonts, New, and restoring single characters.
#include "Main.h"

#include "Desktop.h"
#include "FileNames.h"
#include "FontFile.h"

#include <QCoreApplication>
#include <QFileInfo>

// Moves fonts between files and the shared bytes in ft, and keeps fname1, fname2 and pathf in step
// with them. The member Load_font and Save_font turn a failure into a message and false.
// loadFontFile and the two save-as handlers change names and folder after such a call succeeds, so
// a failure leaves the old ones in place. restoreCharacter replaces just the eight bytes of the
// selected character.
bool TMainForm::Load_font(const QString &fileName, int number)
{
    // The leading :: is needed: the member of the same name hides the free function, which takes
    // other arguments.
    const FontLoadResult r = ::Load_font(fileName, FontSlot(number), ft);
    if (!r.ok) {
        showError(r.error);
        return false;
    }
    if (r.isShort())
        inform(r.sizeMessage());
    CheckDuplicate();
    return true;
}

bool TMainForm::Save_font(const QString &fileName, int number)
{
    QString error;
    if (!::Save_font(fileName, FontSlot(number), ft, &error)) {
        showError(error);
        return false;
    }
    return true;
}

void TMainForm::b_load1Click()
{
    const QString chosen = desktop().openFileName(
        this, pathf, QStringLiteral("Atari font 1 or Dual font (*.fnt *.fn2)"));
    if (!chosen.isEmpty()) {
        // Only a lower-case ".fn2" is a dual font here.
        if (!loadFontFile(chosen, chosen.endsWith(QStringLiteral(".fn2")) ? 2 : 0))
            return;
    }
    CheckDuplicate();
}

void TMainForm::b_load2Click()
{
    const QString chosen =
        desktop().openFileName(this, pathf, QStringLiteral("Atari font 2 (*.fnt)"));
    if (!chosen.isEmpty() && !loadFontFile(chosen, 1))
        return;
    CheckDuplicate();
}

bool TMainForm::loadFontFile(const QString &fileName, int number)
{
    if (!Load_font(fileName, number))
        return false;
    pathf = FolderPart(fileName);
    if (number == 2) {
        // Cuts the four characters of ".fn2": "set.fn2" gives "set1.fnt" and "set2.fnt", so later
        // saves go to two single-font files.
        const QString base = fileName.left(fileName.size() - 4);
        fname1 = base + QStringLiteral("1.fnt");
        fname2 = base + QStringLiteral("2.fnt");
    } else if (number == 1) {
        fname2 = fileName;
    } else {
        fname1 = fileName;
    }
    UpdateFormCaption();
    RedrawSet();
    ReselectAtCellCorner();
    redrawview();
    Add2UndoFullDifferenceScan();
    return true;
}

void TMainForm::b_save1Click()
{
    Save_font(fname1, 0);
}

void TMainForm::b_save2Click()
{
    Save_font(fname2, 1);
}

void TMainForm::b_save1asClick()
{
    const QString chosen = desktop().saveFileName(
        this, pathf, QStringLiteral("Atari font 1(*.fnt)"), QStringLiteral("fnt"));
    if (!chosen.isEmpty()) {
        if (!Save_font(chosen, 0))
            return;
        pathf = FolderPart(chosen);
        fname1 = chosen;
    }
    UpdateFormCaption();
}

void TMainForm::b_save2asClick()
{
    const QString chosen = desktop().saveFileName(
        this, pathf, QStringLiteral("Atari font 2(*.fnt)"), QStringLiteral("fnt"));
    if (!chosen.isEmpty()) {
        if (!Save_font(chosen, 1))
            return;
        pathf = FolderPart(chosen);
        fname2 = chosen;
    }
    UpdateFormCaption();
}

void TMainForm::b_newClick()
{
    if (!ask(QStringLiteral("Are you sure to load default character sets?")))
        return;
    pathf = QCoreApplication::applicationDirPath() + u'/';
    if (!ExtractDefaultFiles())
        return;
    if (LoadViewFile(QStringLiteral("default.atrview"), true) == TViewLoad::Failed)
        return;
    UpdateFormCaption();
    redrawAfterViewLoad();
    Save_font(fname1, 0);
}

void TMainForm::restoreCharacter(const QString &fileName)
{
    // Index 300 gives code 44 in the second font, so its bytes start at 1024 + 44 * 8 = 1376.
    // Indexes 128 apart within one font share their bytes: 72 and 200 both lead to offset 576.
    const int code = selectedCharacterIndex % 128;
    const int f = selectedCharacterIndex <= 255 ? 0 : 1;
    // The file is read into this local array first, so a failed read leaves ft untouched.
    std::array<quint8, 8> bytes{};
    QString error;
    if (!ReadFontCharacter(fileName, code, bytes, &error)) {
        showError(error);
        return;
    }
    std::copy(bytes.begin(), bytes.end(), ft.begin() + f * 1024 + code * 8);
    DoChar();
    redrawviewchar();
    ReselectAtCellCorner();
    CheckDuplicate();
}

void TMainForm::b_resdClick()
{
    // An installed program has no font beside it; then the working folder's copy serves.
    const QString besideProgram =
        QCoreApplication::applicationDirPath() + QStringLiteral("/Default.fnt");
    restoreCharacter(QFileInfo::exists(besideProgram) ? besideProgram
                                                      : QStringLiteral("Default.fnt"));
}

void TMainForm::b_ressClick()
{
    // Takes the font's current file name, so after a save under another name the character comes
    // from that newer file.
    restoreCharacter(selectedCharacterIndex <= 255 ? fname1 : fname2);
}
