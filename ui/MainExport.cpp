// Opens the export dialog, which reads the fonts and the font panel and changes nothing.
#include "Main.h"

#include "Desktop.h"
#include "ExportWindow.h"

#include <QPlainTextEdit>

void TMainForm::b_exportBMPClick()
{
    if (!ExportWindowForm)
        return;
    ExportWindowForm->MemoExport->clear();
    desktop().execDialog(ExportWindowForm);
}
