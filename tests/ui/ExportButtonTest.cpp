#include "ExportGenerators.h"
#include "ExportWindow.h"

#include "support/EditorFixture.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace glyphor;

using ExportButton = EditorTest;

TEST_F(ExportButton, OpensTheDialogOnTheEditorsFontsWithAnEmptyPreview)
{
    TMainForm &e = start();
    TExportWindowForm &dialog = e.exportDialog();
    dialog.MemoExport->setPlainText(QStringLiteral("left over"));
    QString shown;
    fake.onDialog = [&](QDialog *d) {
        EXPECT_EQ(d, &dialog);
        shown = dialog.MemoExport->toPlainText();
        dialog.ComboBoxExportType->setCurrentIndex(5);
        dialog.ComboBoxExportTypeChange();
        return 0;
    };
    changeDocument(e)->ft[0] = 0x0A;
    b_exportBMP(e)->click();
    EXPECT_TRUE(shown.isEmpty());
    dialog.ButtonCopyClipboard->click();
    EXPECT_EQ(fake.clipboard, ExportFontTextPreview(e.document().ft, 0, ExportMadsDta, 0));
    EXPECT_TRUE(fake.clipboard.startsWith(QStringLiteral("\tdta 10,")));
}
